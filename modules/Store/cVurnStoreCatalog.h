// What the store sells and under which identifiers: the currencies with their default balances, the
// categories with their item ids in catalogue order, and the registration of every product with
// the store. These identifiers are stored in save files and sent to the platform's store, so they
// never change.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "modules/Store/cVurnStoreCategory.h"
#include "platform/purchasing/ProductType.h"

namespace Varnel::Store {

// A forward declaration is enough here, because the registration methods below take the store by
// reference and need no more than its name.
class cVurnStore;

// Everything here is static, so no instance is needed. The ids are C strings, and == between two
// of them compares addresses rather than letters, so compare them through std::string.
class cVurnStoreCatalog {
public:
    // cVurnStoreManager::Awake builds its cCurrencyDealer from this id. A currency id can also be
    // passed to GiveItemsForFree, which looks for a currency of that id in the save before it
    // tries an item.
    static constexpr const char* CURRENCY_GEMS = "currency_gems";
    // Unlike gems, this currency is wrapped in a cBoundedCurrencyDealer, so it starts out with a
    // limit, 100 until the star meter sets another.
    static constexpr const char* CURRENCY_STARS = "currency_stars";
    // This is a key of its own that begins with the whole gems id. An exact lookup keeps the two
    // apart, while a prefix search for currency_gems would match both.
    static constexpr const char* CURRENCY_STARTING_GEMS = "currency_gems_starting";
    // cVurnStoreManager hands this name to a cSingleSelectionCategory, and Categories() pairs
    // categories with their names, so the spelling has to agree in both places.
    static constexpr const char* CHARACTERS_CATEGORY = "Characters";
    static constexpr const char* STADIUMS_CATEGORY = "Stadiums";
    // The text differs from the constant's name, so search stored data for Gem_Packs.
    static constexpr const char* CURRENCYPACKS_CATEGORY = "Gem_Packs";
    // Packs are item ids, not currency ids. What an item pays out stands in its m_Currency and
    // m_Reward, which GiveItemForFree reads when it grants one.
    static constexpr const char* CURRENCY_PACK_SMALL_ITEM_ID = "kvr_smallgems";
    static constexpr const char* CURRENCY_PACK_MEDIUM_ITEM_ID = "kvr_mediumgems";
    static constexpr const char* CURRENCY_PACK_LARGE_ITEM_ID = "kvr_largegems";
    static constexpr const char* CURRENCY_PACK_HUGE_ITEM_ID = "kvr_hugegems";
    // This id feeds the cSimpleStoreItem that the manager publishes as Main::NoAds.
    static constexpr const char* KVR_NOADS_ITEM_ID = "kvr_noads";
    // One per character and stadium.
    static constexpr const char* KVR_DEFAULT_CHARACTER_ITEM_ID = "kvr_default_character";
    // The id is spelled with a double l and has to be matched letter for letter. The kvr_ prefix
    // is shared with the gem packs and the advert removal, so it does not tell what kind of item
    // an id names.
    static constexpr const char* KVR_BALLTIMORE_ITEM_ID = "kvr_balltimore";
    static constexpr const char* KVR_CINCINNATI_ITEM_ID = "kvr_cincinnati";
    static constexpr const char* KVR_CLEVELAND_ITEM_ID = "kvr_cleveland";
    static constexpr const char* KVR_PITTSBURGH_ITEM_ID = "kvr_pittsburgh";
    static constexpr const char* KVR_HOUSTON_ITEM_ID = "kvr_houston";
    static constexpr const char* KVR_INDIANAPOLIS_ITEM_ID = "kvr_indianapolis";
    static constexpr const char* KVR_JACKSONVILLE_ITEM_ID = "kvr_jacksonville";
    static constexpr const char* KVR_TENNESSEE_ITEM_ID = "kvr_tennessee";
    static constexpr const char* KVR_BUFFALO_ITEM_ID = "kvr_buffalo";
    static constexpr const char* KVR_MIAMI_ITEM_ID = "kvr_miami";
    static constexpr const char* KVR_NEWENGLAND_ITEM_ID = "kvr_newengland";
    // The last letter alone separates this id from kvr_newyorkg, so a shortened id would be
    // ambiguous.
    static constexpr const char* KVR_NEWYORKJ_ITEM_ID = "kvr_newyorkj";
    static constexpr const char* KVR_DENVER_ITEM_ID = "kvr_denver";
    static constexpr const char* KVR_KANSAS_ITEM_ID = "kvr_kansas";
    // As with the pair above, the final c is all that separates this id from kvr_losangelesr.
    static constexpr const char* KVR_LOSANGELESC_ITEM_ID = "kvr_losangelesc";
    static constexpr const char* KVR_OAKLAND_ITEM_ID = "kvr_oakland";
    static constexpr const char* KVR_CHICAGO_ITEM_ID = "kvr_chicago";
    static constexpr const char* KVR_DETROIT_ITEM_ID = "kvr_detroit";
    static constexpr const char* KVR_GREENBAY_ITEM_ID = "kvr_greenbay";
    static constexpr const char* KVR_MINNESOTA_ITEM_ID = "kvr_minnesota";
    static constexpr const char* KVR_ATLANTA_ITEM_ID = "kvr_atlanta";
    static constexpr const char* KVR_CAROLINA_ITEM_ID = "kvr_carolina";
    static constexpr const char* KVR_NEWORLEANS_ITEM_ID = "kvr_neworleans";
    static constexpr const char* KVR_TAMPABAY_ITEM_ID = "kvr_tampabay";
    static constexpr const char* KVR_DALLAS_ITEM_ID = "kvr_dallas";
    static constexpr const char* KVR_NEWYORKG_ITEM_ID = "kvr_newyorkg";
    static constexpr const char* KVR_PHILADELPHIA_ITEM_ID = "kvr_philadelphia";
    static constexpr const char* KVR_WASHINGTON_ITEM_ID = "kvr_washington";
    static constexpr const char* KVR_ARIZONA_ITEM_ID = "kvr_arizona";
    static constexpr const char* KVR_LOSANGELESR_ITEM_ID = "kvr_losangelesr";
    static constexpr const char* KVR_SANFRANCISCO_ITEM_ID = "kvr_sanfrancisco";
    static constexpr const char* KVR_SEATTLE_ITEM_ID = "kvr_seattle";
    static constexpr const char* KVR_ASTRONAUT_ITEM_ID = "kvr_astronaut";
    static constexpr const char* KVR_SOCCER_ITEM_ID = "kvr_soccer";
    static constexpr const char* KVR_PENGUIN_ITEM_ID = "kvr_penguin";
    static constexpr const char* KVR_REAPER_ITEM_ID = "kvr_reaper";
    static constexpr const char* KVR_REF_ITEM_ID = "kvr_ref";
    static constexpr const char* KVR_ROCKSTAR_ITEM_ID = "kvr_rockstar";
    static constexpr const char* KVR_PIRATE_ITEM_ID = "kvr_pirate";
    // This id is also the beginning of kvr_catnip, so ids have to be compared whole and not by
    // prefix.
    static constexpr const char* KVR_CAT_ITEM_ID = "kvr_cat";
    static constexpr const char* KVR_COWBOY_ITEM_ID = "kvr_cowboy";
    static constexpr const char* KVR_GIRAFFE_ITEM_ID = "kvr_giraffe";
    static constexpr const char* KVR_ROBOT_ITEM_ID = "kvr_robot";
    static constexpr const char* KVR_ZOMBIE_ITEM_ID = "kvr_zombie";
    static constexpr const char* KVR_BRISKO_ITEM_ID = "kvr_brisko";
    static constexpr const char* KVR_PREZ_ITEM_ID = "kvr_prez";
    static constexpr const char* KVR_CHEERLEADER_ITEM_ID = "kvr_cheerleader";
    static constexpr const char* KVR_CLOWN_ITEM_ID = "kvr_clown";
    static constexpr const char* KVR_ALICE_ITEM_ID = "kvr_alice";
    static constexpr const char* KVR_FAIRY_ITEM_ID = "kvr_fairy";
    static constexpr const char* KVR_NURSE_ITEM_ID = "kvr_nurse";
    // The stored id is kvr_axe and shares no word with the constant's name. Reports or saves that
    // hold kvr_axe mean this item, and kvr_princess is a different one.
    static constexpr const char* KVR_WARRIORPRINCESS_ITEM_ID = "kvr_axe";
    static constexpr const char* KVR_PRINCESS_ITEM_ID = "kvr_princess";
    static constexpr const char* KVR_CATNIP_ITEM_ID = "kvr_catnip";
    static constexpr const char* KVR_BALLER_ITEM_ID = "kvr_baller";
    static constexpr const char* KVR_CUZ_ITEM_ID = "kvr_cuz";
    static constexpr const char* KVR_TECH_ITEM_ID = "kvr_tech";
    static constexpr const char* KVR_BEAR_ITEM_ID = "kvr_bear";
    static constexpr const char* KVR_YAR_ITEM_ID = "kvr_yar";
    // The stored id is the shorter kvr_hawk, so a search for the constant's name in saved data
    // finds nothing.
    static constexpr const char* KVR_SEAHAWK_ITEM_ID = "kvr_hawk";
    static constexpr const char* KVR_BULL_ITEM_ID = "kvr_bull";
    static constexpr const char* KVR_BOBBLEHAT_ITEM_ID = "kvr_bobblehat";
    static constexpr const char* KVR_SNOWDAY_ITEM_ID = "kvr_snowday";
    static constexpr const char* KVR_POLAR_ITEM_ID = "kvr_polar";
    // This id is also the beginning of kvr_steampunkrobot, so a prefix match would confuse the
    // two.
    static constexpr const char* KVR_STEAMPUNK_ITEM_ID = "kvr_steampunk";
    static constexpr const char* KVR_FEMALESCAVENGER_ITEM_ID = "kvr_femalescavenger";
    static constexpr const char* KVR_STEAMPUNKROBOT_ITEM_ID = "kvr_steampunkrobot";
    static constexpr const char* KVR_MASKEDSOLDIER_ITEM_ID = "kvr_maskedsoldier";
    static constexpr const char* KVR_MUTATEDCOCKROACH_ITEM_ID = "kvr_mutatedcockroach";
    static constexpr const char* KVR_DEFAULT_STADIUM_ITEM_ID = "kvr_default_stadium";
    static constexpr const char* KVR_ZDQNORTH_ITEM_ID = "kvr_zdqnorth";
    static constexpr const char* KVR_ZDQSOUTH_ITEM_ID = "kvr_zdqsouth";
    static constexpr const char* KVR_ZDQEAST_ITEM_ID = "kvr_zdqeast";
    static constexpr const char* KVR_ZDQWEST_ITEM_ID = "kvr_zdqwest";
    static constexpr const char* KVR_ZDQPRO_ITEM_ID = "kvr_zdqpro";
    // The id lacks the zdq part that its neighbours carry, so filtering ids by that text would
    // leave this one out. It also differs from kvr_snowday above.
    static constexpr const char* KVR_ZDQSNOWY_ITEM_ID = "kvr_snowy";
    static constexpr const char* KVR_APOCALYPSE_ITEM_ID = "kvr_apocalypse";

    // Currency id -> default balance, in catalogue order.
    static const std::vector<std::pair<std::string, std::int32_t>>& Currencies();
    // Currency id -> the name shown in tools and reports.
    static const std::map<std::string, std::string>& CurrencyNames();
    // The list is a plain vector, so finding one entry means scanning it, while CurrencyNames can
    // be searched by key.
    static const std::vector<std::string>& CurrencyPacks();
    // Category name -> category, in catalogue order.
    static const std::vector<std::pair<std::string, cVurnStoreCategory>>& Categories();

    // Registers every item and product with the store, once, when the store is created.
    static void RegisterProducts(cVurnStore& store);
    // Register like cVurnStore::AddPurchase and AddCurrencyPurchase with the store ids derived as the
    // item id followed by a suffix per store.
    static void AddPurchaseWithPlatformSuffix(cVurnStore& store, const std::string& title,
                                              const std::string& description, double price, const std::string& id,
                                              purchasing::ProductType type, const std::string& appleSuffix,
                                              const std::string& googleSuffix);
    // For id kvr_smallgems with the suffixes _a and _g, the store ids are kvr_smallgems_a and
    // kvr_smallgems_g. The currency and reward come first here, ahead of the title. Title and
    // description are neighbours of the same type, as are the two suffixes, so swapped arguments
    // still compile.
    static void AddCurrencyPurchaseWithPlatformSuffix(cVurnStore& store, const std::string& currency,
                                                      std::int32_t reward, const std::string& title,
                                                      const std::string& description, double price,
                                                      const std::string& id, purchasing::ProductType type,
                                                      const std::string& appleSuffix, const std::string& googleSuffix);

    // The currency in which a character unlocked by rewarded videos counts the videos watched.
    static std::string GetRVCurrencyForCharacter(const std::string& characterItemId);
    // Store-specific ids whose promotional purchases are turned away: none.
    static std::vector<std::string> GetBlockedPromotionalPurchaseList();
};

}  // namespace Varnel::Store
