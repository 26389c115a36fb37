#include "modules/Store/cVurnStoreCatalog.h"

namespace Varnel::Store {

const std::vector<std::pair<std::string, std::int32_t>>& cVurnStoreCatalog::Currencies() {
    static const std::vector<std::pair<std::string, std::int32_t>> currencies{
        {CURRENCY_GEMS, 0}, {CURRENCY_STARS, 0}, {CURRENCY_STARTING_GEMS, 0}};
    return currencies;
}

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
    static const std::vector<std::string> stadiums{"kvr_default_stadium", "kvr_zdqnorth",  "kvr_zdqsouth",
                                                   "kvr_zdqeast",         "kvr_zdqwest",   "kvr_zdqpro",
                                                   "kvr_snowy",           "kvr_apocalypse"};
    static const std::vector<std::string> packs{"kvr_smallgems", "kvr_mediumgems", "kvr_largegems", "kvr_hugegems"};
    static const std::vector<std::pair<std::string, cVurnStoreCategory>> categories{
        {CHARACTERS_CATEGORY, {CHARACTERS_CATEGORY, characters, {}}},
        {STADIUMS_CATEGORY, {STADIUMS_CATEGORY, stadiums, {}}},
        {CURRENCYPACKS_CATEGORY, {CURRENCYPACKS_CATEGORY, packs, {}}}};
    return categories;
}

std::string cVurnStoreCatalog::GetRVCurrencyForCharacter(const std::string& characterItemId) {
    return "currency_" + characterItemId + "_videos";
}

}  // namespace Varnel::Store
