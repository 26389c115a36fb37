// The one way gameplay and screens move gems: each operation pairs a change of the gem dealer with
// the matching feedback on the gem counter (hold the amount back, then a particle burst flies to
// it) and names the operation with a fixed reason text.
#pragma once

#include <cstdint>

class cGemOperations {
public:
    // One gem picked up in the run, held until it is banked.
    static void CollectGemInGame();
    // Banks the gems collected in the run; the counter already shows them.
    static void BankGemsCollectedInGame();
    static void CollectFreeGiftReward(std::int32_t amount);
    static void CollectDailyChallengeReward(std::int32_t amount);
    static void CollectGemVideoReward(std::int32_t amount);
    static void CollectRateGameReward(std::int32_t amount);
    // Gems still missing for the premium capsule draw; collected but unbanked gems do not count.
    static std::int32_t GetGemsRequiredToEnterGatcha();
    // No balance test: the caller checks the balance first.
    static void SpendOnGatcha(std::int32_t amount);
    // Changes nothing in this build.
    static void CheatGems(std::int32_t amount);
};
