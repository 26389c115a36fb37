// Stand-in: the one way gameplay and screens move gems, answering collect and bank through the gem
// dealer; the gem counter gets no feedback.
#pragma once

class cGemOperations {
public:
    // Banks the gems collected in the run.
    static void BankGemsCollectedInGame();
    // One gem picked up in the run, held until it is banked.
    static void CollectGemInGame();
};
