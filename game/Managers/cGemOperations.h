// Stand-in: the one way gameplay and screens move gems, answering collect and bank through the gem
// dealer, and the gems still missing for the capsule draw; the gem counter gets no feedback.
#pragma once

#include <cstdint>

class cGemOperations {
public:
    // Banks the gems collected in the run.
    static void BankGemsCollectedInGame();
    // One gem picked up in the run, held until it is banked.
    static void CollectGemInGame();
    // The capsule draw's cost less the banked balance, 0 to the cost; unbanked gems do not count.
    static std::int32_t GetGemsRequiredToEnterGatcha();
};
