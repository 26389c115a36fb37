// The one way gameplay and screens move stars: each operation pairs a change of the star dealer with
// the matching feedback on the star meter and names the operation with a fixed reason text.
#pragma once

#include <cstdint>

class cStarOperations {
public:
    // Stars picked up in the run, held until they are banked.
    static void CollectStarInGame(std::int32_t count);
    // Banks the stars collected in the run.
    static void BankStarsCollectedInGame();
    static void CollectFreeGiftReward(std::int32_t amount);
    // A third of the meter, one locker pick's worth.
    static void CollectStarVideoReward();
    // After a locker pick: draws the saved balance down to the share of the full meter that the
    // remaining picks are worth; a balance at or below that share is left alone.
    static void RegisterLockerAttempts(std::int32_t picksLeft);
    // Stars still missing to fill the meter and enter the locker game.
    static std::int32_t GetStarsRequiredToEnterLockerScreen();
    // Changes nothing in this build.
    static void CheatStars(std::int32_t amount);
};
