#include "game/Managers/cStarOperations.h"

#include "game/Managers/Main.h"
#include "modules/Store/cBoundedCurrencyDealer.h"

void cStarOperations::BankStarsCollectedInGame() {
    if (Main::Stars) Main::Stars->DepositCollected("In-game stars collected");
}

std::int32_t cStarOperations::GetStarsRequiredToEnterLockerScreen() { return Main::Stars->ToLimit(); }
