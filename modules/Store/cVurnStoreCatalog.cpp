/*
 * Holds the store's fixed catalogue and feeds it into a cVurnStore. The currencies, categories,
 * currency names and packs are function-local tables, built on the first call and then handed out
 * by const reference, so callers share one copy that lives as long as the program.
 * RegisterProducts turns the catalogue into store items through the store's Add calls; it takes
 * the characters from the category table but keeps its own tables for gem packs and stadiums.
 * Those ids therefore appear in more than one place and have to be kept in step by hand.
 */
#include "modules/Store/cVurnStoreCatalog.h"

#include <algorithm>
#include <cctype>

#include "modules/Store/cVurnStore.h"

namespace Varnel::Store {

// Pairs in a vector keep the order written here, which a map would not. CurrencyNames lists the
// same three currencies, so a new one needs an entry in both.
const std::vector<std::pair<std::string, std::int32_t>>& cVurnStoreCatalog::Currencies() {
    static const std::vector<std::pair<std::string, std::int32_t>> currencies{
        {CURRENCY_GEMS, 0}, {CURRENCY_STARS, 0}, {CURRENCY_STARTING_GEMS, 0}};
    return currencies;
}

// The order of the result matters twice: RegisterProducts reads the characters as element 0, and a
// lookup for the first category listing an id goes through the categories in this order. A new
// category belongs after the characters.
const std::vector<std::pair<std::string, cVurnStoreCategory>>& cVurnStoreCatalog::Categories() {
    // The character order is the order in which observers hear of unlocked characters.
    static const std::vector<std::string> characters{"kvr_default_character",
                                                     "kvr_balltimore",
                                                     "kvr_cincinnati",
                                                     "kvr_cleveland",
                                                     "kvr_pittsburgh",
                                                     "kvr_houston",
                                                     "kvr_indianapolis",
                                                     "kvr_jacksonville",
                                                     "kvr_tennessee",
                                                     "kvr_buffalo",
                                                     "kvr_miami",
                                                     "kvr_newengland",
                                                     "kvr_newyorkj",
                                                     "kvr_denver",
                                                     "kvr_kansas",
                                                     "kvr_losangelesc",
                                                     "kvr_oakland",
                                                     "kvr_chicago",
                                                     "kvr_detroit",
                                                     "kvr_greenbay",
                                                     "kvr_minnesota",
                                                     "kvr_atlanta",
                                                     "kvr_carolina",
                                                     "kvr_neworleans",
                                                     "kvr_tampabay",
                                                     "kvr_dallas",
                                                     "kvr_newyorkg",
                                                     "kvr_philadelphia",
                                                     "kvr_washington",
                                                     "kvr_arizona",
                                                     "kvr_losangelesr",
                                                     "kvr_sanfrancisco",
                                                     "kvr_seattle",
                                                     "kvr_astronaut",
                                                     "kvr_soccer",
                                                     "kvr_penguin",
                                                     "kvr_reaper",
                                                     "kvr_ref",
                                                     "kvr_rockstar",
                                                     "kvr_pirate",
                                                     "kvr_cat",
                                                     "kvr_cowboy",
                                                     "kvr_giraffe",
                                                     "kvr_robot",
                                                     "kvr_zombie",
                                                     "kvr_brisko",
                                                     "kvr_prez",
                                                     "kvr_cheerleader",
                                                     "kvr_clown",
                                                     "kvr_alice",
                                                     "kvr_fairy",
                                                     "kvr_nurse",
                                                     "kvr_axe",
                                                     "kvr_princess",
                                                     "kvr_catnip",
                                                     "kvr_baller",
                                                     "kvr_cuz",
                                                     "kvr_tech",
                                                     "kvr_bear",
                                                     "kvr_yar",
                                                     "kvr_hawk",
                                                     "kvr_bull",
                                                     "kvr_bobblehat",
                                                     "kvr_snowday",
                                                     "kvr_polar",
                                                     "kvr_steampunk",
                                                     "kvr_femalescavenger",
                                                     "kvr_steampunkrobot",
                                                     "kvr_maskedsoldier",
                                                     "kvr_mutatedcockroach"};
    // Only groups the ids. A stadium becomes an item through the separate table in
    // RegisterProducts, so a new one has to be entered in both; listed only here, it would be a
    // category entry that RegisterProducts adds no item for.
    static const std::vector<std::string> stadiums{"kvr_default_stadium", "kvr_zdqnorth",  "kvr_zdqsouth",
                                                   "kvr_zdqeast",         "kvr_zdqwest",   "kvr_zdqpro",
                                                   "kvr_snowy",           "kvr_apocalypse"};
    // The same holds for the gem packs, whose rewards and prices stand in RegisterProducts.
    static const std::vector<std::string> packs{"kvr_smallgems", "kvr_mediumgems", "kvr_largegems", "kvr_hugegems"};
    // Each category name is written twice, as the key of the pair and inside the category itself;
    // change both together.
    static const std::vector<std::pair<std::string, cVurnStoreCategory>> categories{
        {CHARACTERS_CATEGORY, {CHARACTERS_CATEGORY, characters, {}}},
        {STADIUMS_CATEGORY, {STADIUMS_CATEGORY, stadiums, {}}},
        {CURRENCYPACKS_CATEGORY, {CURRENCYPACKS_CATEGORY, packs, {}}}};
    return categories;
}

// Builds the key by plain concatenation and does not check that the id is a known character:
// "kvr_cat" gives "currency_kvr_cat_videos".
std::string cVurnStoreCatalog::GetRVCurrencyForCharacter(const std::string& characterItemId) {
    return "currency_" + characterItemId + "_videos";
}

}  // namespace Varnel::Store

namespace Varnel::Store {
namespace {

using purchasing::ProductType;

// The name behind a character's title and description: the id without "kvr_", capitalised, unless
// the character was renamed after its id was fixed.
std::string CharacterName(const std::string& id) {
    // Needed where capitalising the first letter does not give the wanted name: "kvr_steampunk"
    // would become "Steampunk" instead of "SteamPunk", and "kvr_axe" would become "Axe".
    static const std::map<std::string, std::string> renamed{{"kvr_axe", "WarriorPrincess"},
                                                            {"kvr_hawk", "Seahawk"},
                                                            {"kvr_steampunk", "SteamPunk"},
                                                            {"kvr_femalescavenger", "FemaleScavenger"},
                                                            {"kvr_steampunkrobot", "SteamPunkRobot"},
                                                            {"kvr_maskedsoldier", "MaskedSoldier"},
                                                            {"kvr_mutatedcockroach", "MutatedCockroach"}};
    if (const auto it = renamed.find(id); it != renamed.end()) return it->second;
    // Drops the first four characters without checking that they are "kvr_". An id shorter than
    // four characters makes substr throw std::out_of_range; one of exactly four yields an empty
    // name, which the next line has to allow for.
    std::string name = id.substr(4);
    // Only the first letter changes, so "kvr_newyorkj" ends as "Newyorkj". The cast to unsigned
    // char is required because toupper is undefined for negative char values other than EOF.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

}  // namespace

// The map is const, so callers must use find or at; operator[] does not compile on it.
const std::map<std::string, std::string>& cVurnStoreCatalog::CurrencyNames() {
    static const std::map<std::string, std::string> names{
        {CURRENCY_GEMS, "Gems"}, {CURRENCY_STARS, "Stars"}, {CURRENCY_STARTING_GEMS, "Given Starting Gems"}};
    return names;
}

// Runs from the smallest pack to the largest, the same order as the pack table in
// RegisterProducts.
const std::vector<std::string>& cVurnStoreCatalog::CurrencyPacks() {
    static const std::vector<std::string> packs{CURRENCY_PACK_SMALL_ITEM_ID, CURRENCY_PACK_MEDIUM_ITEM_ID,
                                                CURRENCY_PACK_LARGE_ITEM_ID, CURRENCY_PACK_HUGE_ITEM_ID};
    return packs;
}

// Adding an item replaces one with the same id, so a second call on the same store registers the
// same items over again rather than doubling them. It also means that an id used twice in here
// would silently keep only the later entry.
void cVurnStoreCatalog::RegisterProducts(cVurnStore& store) {
    struct Pack {
        const char* id;
        std::int32_t reward;
        double price;
        const char* storeId;
    };
    // The reward doubles as the title, so the medium pack is shown as "425", grants 425 of
    // CURRENCY_GEMS and is listed at 1.99. Prices given here stand until UpdatePurchases copies
    // those from purchasing.
    static const Pack packs[]{{CURRENCY_PACK_SMALL_ITEM_ID, 150, 0.99, "wq_smallgems"},
                              {CURRENCY_PACK_MEDIUM_ITEM_ID, 425, 1.99, "wq_mediumgems"},
                              {CURRENCY_PACK_LARGE_ITEM_ID, 1450, 4.99, "wq_largegems"},
                              {CURRENCY_PACK_HUGE_ITEM_ID, 4500, 9.99, "wq_hugegems"}};
    for (const Pack& pack : packs)
        store.AddCurrencyPurchase(CURRENCY_GEMS, pack.reward, std::to_string(pack.reward), "", pack.price, pack.id,
                                  ProductType::Consumable, pack.storeId, pack.storeId);

    store.AddPurchase("Remove Adverts", "Remove Ads Forever!", 1.99, KVR_NOADS_ITEM_ID, ProductType::NonConsumable,
                      "wq_noads", "wq_noads");

    // The default character is a virtual item costing 0 gems, so taking it goes through the local
    // currency path and not through purchasing.
    store.AddVirtualPurchase("#Default", "Default", CURRENCY_GEMS, 0, KVR_DEFAULT_CHARACTER_ITEM_ID,
                             ProductType::NonConsumable);
    // The category's order, except that the polar bear was registered before the snow day.
    std::vector<std::string> characters = Categories()[0].second.m_ProductIds;
    // Takes out the default character, which must be first in its category. Left in, the loop
    // below would replace the free item just added with a real-money one at 0.99. The list is a
    // copy, so the category keeps its entry. The erase has to come before the searches, since it
    // invalidates iterators.
    characters.erase(characters.begin());
    const auto polar = std::find(characters.begin(), characters.end(), KVR_POLAR_ITEM_ID);
    const auto snowday = std::find(characters.begin(), characters.end(), KVR_SNOWDAY_ITEM_ID);
    // Turns "snowday, polar" into "polar, snowday" and leaves the other positions alone. The check
    // matters because swapping through an end iterator is undefined, should either id leave the
    // category.
    if (polar != characters.end() && snowday != characters.end()) std::iter_swap(polar, snowday);
    for (const std::string& id : characters) {
        const std::string name = CharacterName(id);
        // For "kvr_cat" the title is "#Cat" and the description "Cat".
        store.AddPurchase("#" + name, name, 0.99, id, ProductType::NonConsumable, "", "");
    }

    // Shares title and description with the default character; only the id tells the two items
    // apart.
    store.AddVirtualPurchase("#Default", "Default", CURRENCY_GEMS, 0, KVR_DEFAULT_STADIUM_ITEM_ID,
                             ProductType::NonConsumable);
    struct Stadium {
        const char* id;
        const char* name;
        const char* storeId;
    };
    // Names are spelled out because they do not always follow from the id: KVR_ZDQPRO_ITEM_ID goes
    // by "Zdqcollege". The default stadium stays out of this table, as an entry here would
    // overwrite its free item with a paid one.
    static const Stadium stadiums[]{{KVR_ZDQNORTH_ITEM_ID, "Zdqnorth", "wq_zdqnorth"},
                                    {KVR_ZDQSOUTH_ITEM_ID, "Zdqsouth", "wq_zdqsouth"},
                                    {KVR_ZDQEAST_ITEM_ID, "Zdqeast", "wq_zdqeast"},
                                    {KVR_ZDQWEST_ITEM_ID, "Zdqwest", "wq_zdqwest"},
                                    {KVR_ZDQPRO_ITEM_ID, "Zdqcollege", "wq_zdqcollege"},
                                    {KVR_ZDQSNOWY_ITEM_ID, "Zdqsnowy", "wq_zdqsnowy"},
                                    {KVR_APOCALYPSE_ITEM_ID, "Apocalypse", "wq_apocalypse"}};
    // The explicit std::string is needed because "#" and the name are both C strings, which cannot
    // be joined with +. One store id serves both Apple and Google.
    for (const Stadium& stadium : stadiums)
        store.AddPurchase(std::string("#") + stadium.name, stadium.name, 0.99, stadium.id, ProductType::NonConsumable,
                          stadium.storeId, stadium.storeId);
}

// Derives both store ids from the item id: "kvr_cat" with the suffixes "_a" and "_g" is registered
// as "kvr_cat_a" for Apple and "kvr_cat_g" for Google. An empty suffix leaves the store id equal
// to the item id.
void cVurnStoreCatalog::AddPurchaseWithPlatformSuffix(cVurnStore& store, const std::string& title,
                                                      const std::string& description, double price,
                                                      const std::string& id, purchasing::ProductType type,
                                                      const std::string& appleSuffix,
                                                      const std::string& googleSuffix) {
    store.AddPurchase(title, description, price, id, type, id + appleSuffix, id + googleSuffix);
}

// Forms the store ids the same way for an item that pays out a currency; currency and reward pass
// through unchanged.
void cVurnStoreCatalog::AddCurrencyPurchaseWithPlatformSuffix(cVurnStore& store, const std::string& currency,
                                                              std::int32_t reward, const std::string& title,
                                                              const std::string& description, double price,
                                                              const std::string& id, purchasing::ProductType type,
                                                              const std::string& appleSuffix,
                                                              const std::string& googleSuffix) {
    store.AddCurrencyPurchase(currency, reward, title, description, price, id, type, id + appleSuffix,
                              id + googleSuffix);
}

// Returns a new, empty list by value, so no item id is named as blocked and the caller may change
// its copy freely.
std::vector<std::string> cVurnStoreCatalog::GetBlockedPromotionalPurchaseList() { return {}; }

}  // namespace Varnel::Store
