// Stand-in: the one way gameplay and screens move gems, answering collect and bank through the gem
// dealer and what the capsule draw still lacks; the gem counter gets no feedback.
#pragma once

#include <cstdint>

class cGemOperations {
public:
    // Banks the gems collected in the run.
    static void BankGemsCollectedInGame();
    // One gem picked up in the run, held until it is banked.
    static void CollectGemInGame();
    // Banked gems still missing for the capsule draw's price, 0..price.
    static std::int32_t GetGemsRequiredToEnterGatcha();
};
