// The roster as set on the character manager. Item ids follow the store's catalogue; the names are
// the catalogue's names as localisation terms. The NFC divisions play in their stadiums and the
// themed characters in the three themed stadiums or in none; the AFC teams belong to no stadium.
// The starter stadium holds no character: a stadium's characters come free when it is won, so
// any character there would be owned from the first launch. Common characters come from the
// locker game, rare and epic ones from the capsule; some can also be bought with gems or unlocked
// by watching videos.
#include <cctype>
#include <map>
#include <memory>
#include <string>

#include "game/Managers/cCharacterManager.h"
#include "game/Scenes/ActorData.h"

namespace {

using Item = cCharacterManager::cCharacterItem;
using R = cCharacterManager::eRarity;
using U = cCharacterManager::eUnlockType;
using S = eStadiums;

struct Entry {
    const char* id;
    S stadium;
    R rarity;
    U unlock;
    int amount;
};

// In catalogue order.
constexpr Entry kRoster[] = {
    {"kvr_default_character", S::NONE, R::COMMON, U::GEMS, 0},
    {"kvr_balltimore", S::NONE, R::COMMON, U::IAP, 1},
    {"kvr_cincinnati", S::NONE, R::COMMON, U::IAP, 1},
    {"kvr_cleveland", S::NONE, R::COMMON, U::IAP, 1},
    {"kvr_pittsburgh", S::NONE, R::COMMON, U::GEMS, 250},
    {"kvr_houston", S::NONE, R::COMMON, U::IAP, 1},
    {"kvr_indianapolis", S::NONE, R::COMMON, U::IAP, 1},
    {"kvr_jacksonville", S::NONE, R::COMMON, U::VIDEOS, 3},
    {"kvr_tennessee", S::NONE, R::COMMON, U::IAP, 1},
    {"kvr_buffalo", S::NONE, R::COMMON, U::IAP, 1},
    {"kvr_miami", S::NONE, R::COMMON, U::GEMS, 250},
    {"kvr_newengland", S::NONE, R::COMMON, U::IAP, 1},
    {"kvr_newyorkj", S::NONE, R::COMMON, U::IAP, 1},
    {"kvr_denver", S::NONE, R::COMMON, U::VIDEOS, 3},
    {"kvr_kansas", S::NONE, R::COMMON, U::IAP, 1},
    {"kvr_losangelesc", S::NONE, R::COMMON, U::IAP, 1},
    {"kvr_oakland", S::NONE, R::COMMON, U::IAP, 1},
    {"kvr_chicago", S::NFC_NORTH, R::COMMON, U::IAP, 1},
    {"kvr_detroit", S::NFC_NORTH, R::COMMON, U::GEMS, 300},
    {"kvr_greenbay", S::NFC_NORTH, R::COMMON, U::IAP, 1},
    {"kvr_minnesota", S::NFC_NORTH, R::RARE, U::VIDEOS, 5},
    {"kvr_atlanta", S::NFC_SOUTH, R::COMMON, U::IAP, 1},
    {"kvr_carolina", S::NFC_SOUTH, R::COMMON, U::GEMS, 300},
    {"kvr_neworleans", S::NFC_SOUTH, R::COMMON, U::IAP, 1},
    {"kvr_tampabay", S::NFC_SOUTH, R::RARE, U::VIDEOS, 5},
    {"kvr_dallas", S::NFC_EAST, R::RARE, U::GEMS, 500},
    {"kvr_newyorkg", S::NFC_EAST, R::COMMON, U::IAP, 1},
    {"kvr_philadelphia", S::NFC_EAST, R::COMMON, U::IAP, 1},
    {"kvr_washington", S::NFC_EAST, R::COMMON, U::VIDEOS, 3},
    {"kvr_arizona", S::NFC_WEST, R::COMMON, U::IAP, 1},
    {"kvr_losangelesr", S::NFC_WEST, R::COMMON, U::GEMS, 300},
    {"kvr_sanfrancisco", S::NFC_WEST, R::RARE, U::IAP, 1},
    {"kvr_seattle", S::NFC_WEST, R::COMMON, U::IAP, 1},
    {"kvr_astronaut", S::NONE, R::EPIC, U::IAP, 1},
    {"kvr_soccer", S::NONE, R::RARE, U::GEMS, 600},
    {"kvr_penguin", S::SNOWY, R::RARE, U::IAP, 1},
    {"kvr_reaper", S::NONE, R::EPIC, U::IAP, 1},
    {"kvr_ref", S::NONE, R::RARE, U::VIDEOS, 5},
    {"kvr_rockstar", S::NONE, R::EPIC, U::GEMS, 1000},
    {"kvr_pirate", S::NONE, R::RARE, U::IAP, 1},
    {"kvr_cat", S::NONE, R::RARE, U::GEMS, 600},
    {"kvr_cowboy", S::NONE, R::RARE, U::IAP, 1},
    {"kvr_giraffe", S::NONE, R::EPIC, U::IAP, 1},
    {"kvr_robot", S::NONE, R::EPIC, U::GEMS, 1000},
    {"kvr_zombie", S::APOCALYPTIC, R::RARE, U::IAP, 1},
    {"kvr_brisko", S::PRO, R::COMMON, U::IAP, 1},
    {"kvr_prez", S::NONE, R::EPIC, U::IAP, 1},
    {"kvr_cheerleader", S::PRO, R::RARE, U::VIDEOS, 5},
    {"kvr_clown", S::NONE, R::RARE, U::IAP, 1},
    {"kvr_alice", S::NONE, R::RARE, U::IAP, 1},
    {"kvr_fairy", S::NONE, R::EPIC, U::IAP, 1},
    {"kvr_nurse", S::NONE, R::RARE, U::GEMS, 600},
    {"kvr_axe", S::NONE, R::EPIC, U::IAP, 1},
    {"kvr_princess", S::NONE, R::RARE, U::IAP, 1},
    {"kvr_catnip", S::NONE, R::EPIC, U::IAP, 1},
    {"kvr_baller", S::PRO, R::COMMON, U::IAP, 1},
    {"kvr_cuz", S::PRO, R::COMMON, U::GEMS, 300},
    {"kvr_tech", S::PRO, R::COMMON, U::IAP, 1},
    {"kvr_bear", S::PRO, R::RARE, U::IAP, 1},
    {"kvr_yar", S::PRO, R::COMMON, U::VIDEOS, 3},
    {"kvr_hawk", S::PRO, R::EPIC, U::IAP, 1},
    {"kvr_bull", S::PRO, R::RARE, U::GEMS, 500},
    {"kvr_bobblehat", S::SNOWY, R::COMMON, U::IAP, 1},
    {"kvr_snowday", S::SNOWY, R::COMMON, U::VIDEOS, 3},
    {"kvr_polar", S::SNOWY, R::EPIC, U::GEMS, 1000},
    {"kvr_steampunk", S::APOCALYPTIC, R::RARE, U::IAP, 1},
    {"kvr_femalescavenger", S::APOCALYPTIC, R::COMMON, U::IAP, 1},
    {"kvr_steampunkrobot", S::APOCALYPTIC, R::EPIC, U::IAP, 1},
    {"kvr_maskedsoldier", S::APOCALYPTIC, R::COMMON, U::GEMS, 300},
    {"kvr_mutatedcockroach", S::APOCALYPTIC, R::EPIC, U::VIDEOS, 8},
};

// Listed only once bought.
constexpr const char* kHiddenIds[] = {"kvr_catnip"};

// The catalogue's name of a character: the id without "kvr_" with its first letter in upper case,
// except for a few.
std::string CatalogueName(const std::string& id) {
    static const std::map<std::string, std::string> exceptions{
        {"kvr_default_character", "Default"},
        {"kvr_axe", "WarriorPrincess"},
        {"kvr_hawk", "Seahawk"},
        {"kvr_steampunk", "SteamPunk"},
        {"kvr_femalescavenger", "FemaleScavenger"},
        {"kvr_steampunkrobot", "SteamPunkRobot"},
        {"kvr_maskedsoldier", "MaskedSoldier"},
        {"kvr_mutatedcockroach", "MutatedCockroach"},
    };
    if (const auto found = exceptions.find(id); found != exceptions.end()) return found->second;
    std::string name = id.substr(4);
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::shared_ptr<Item> MakeItem(const Entry& e) {
    auto item = std::make_shared<Item>();
    item->m_SoomlaID = e.id;
    item->m_Stadium = e.stadium;
    item->m_CharacterPrefab = ActorTemplates::CharacterModel(e.id);
    item->m_Name = "Characters/" + CatalogueName(e.id);
    item->m_Rarity = e.rarity;
    item->m_UnlockType = e.unlock;
    item->m_UnlockAmount = e.amount;
    return item;
}

bool IsHidden(const std::string& id) {
    for (const char* hidden : kHiddenIds)
        if (id == hidden) return true;
    return false;
}

}  // namespace

void FillRoster(cCharacterManager& characters) {
    characters.m_Characters.clear();
    characters.m_HiddenCharacters.clear();
    for (const Entry& e : kRoster)
        (IsHidden(e.id) ? characters.m_HiddenCharacters : characters.m_Characters).push_back(MakeItem(e));
    characters.m_StarterCharacterIndex = 0;
}
