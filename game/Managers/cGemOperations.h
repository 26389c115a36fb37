// The one way gameplay and screens move gems: each operation pairs the dealer's change with the
// gem counter's feedback.
#pragma once

class cGemOperations {
public:
    // Banks the gems collected in the run.
    static void BankGemsCollectedInGame();
    // One gem picked up in the run, held until it is banked.
    static void CollectGemInGame();
};
