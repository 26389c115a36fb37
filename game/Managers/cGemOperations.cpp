#include "game/Managers/cGemOperations.h"

#include "framework/Runtime/Main.h"
#include "modules/Store/cCurrencyDealer.h"

void cGemOperations::CollectGemInGame() {
    if (Main::Gems) Main::Gems->Collect(1);
}

void cGemOperations::BankGemsCollectedInGame() {
    if (Main::Gems) Main::Gems->DepositCollected("In-game gems collected");
}
