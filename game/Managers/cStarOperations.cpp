#include "game/Managers/cStarOperations.h"

#include "framework/Runtime/Main.h"
#include "modules/Store/cBoundedCurrencyDealer.h"

void cStarOperations::CollectStarInGame(std::int32_t count) {
    if (Main::Stars) Main::Stars->Collect(count);
}

void cStarOperations::BankStarsCollectedInGame() {
    if (Main::Stars) Main::Stars->DepositCollected("In-game stars collected");
}

std::int32_t cStarOperations::GetStarsRequiredToEnterLockerScreen() { return Main::Stars->ToLimit(); }
