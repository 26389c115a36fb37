#include "game/Scenes/ChallengeTable.h"

namespace ChallengeTable {

std::vector<cDailyChallengeManager::sDailyChallenge> Rows() {
    using T = cDailyChallengeManager::eChallengeTypes;
    constexpr bool kTutorial = true;
    constexpr bool kDay1 = true;
    return {
        // The tutorial: learnt on the way through the first runs after the training ones.
        {T::PLAY_RUN, 2, kTutorial, false},
        {T::DISTANCE, 200, kTutorial, false},
        {T::GEMS_TOTAL, 15, kTutorial, false},
        // The first day: a look at the roster and two totals over a few runs.
        {T::OPEN_CHAR_SELECT, 1, false, kDay1},
        {T::DISTANCE_TOTAL, 1500, false, kDay1},
        {T::SPIN_TOTAL, 10, false, kDay1},
        // Within one run.
        {T::DISTANCE, 600, false, false},
        {T::ONFIRE, 1, false, false},
        {T::GEMS, 25, false, false},
        {T::STARS, 3, false, false},
        {T::SMASH, 3, false, false},
        {T::KNOCKOUTS, 5, false, false},
        {T::KNOCKOUTS_CHARGER, 2, false, false},
        // Across runs.
        {T::GEMS_TOTAL, 60, false, false},
        {T::KNOCKOUTS_TOTAL, 20, false, false},
        {T::STARS_TOTAL, 10, false, false},
        {T::DIE_DEFENDER_TOTAL, 3, false, false},
        {T::DIE_CHARGER_TOTAL, 2, false, false},
        {T::ONFIRE_TOTAL, 3, false, false},
        {T::SMASH_TOTAL, 10, false, false},
        {T::KNOCKOUTS_CHARGER_TOTAL, 6, false, false},
        // Events of the screens.
        {T::PLAY_RUN, 5, false, false},
        {T::UNLOCK_CHARACTERS, 1, false, false},
        {T::EQUIP_CHARACTER, 1, false, false},
        {T::UNLOCK_STADIUM, 1, false, false},
        {T::OPEN_STADIUM_SELECT, 1, false, false},
        {T::EQUIP_STADIUM, 1, false, false},
    };
}

}  // namespace ChallengeTable
