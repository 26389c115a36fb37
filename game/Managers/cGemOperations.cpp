#include "game/Managers/cGemOperations.h"

#include <algorithm>

#include "framework/Runtime/Main.h"
#include "game/Managers/cTweakablesManager.h"
#include "modules/Store/cCurrencyDealer.h"

void cGemOperations::CollectGemInGame() {
    if (Main::Gems) Main::Gems->Collect(1);
}

void cGemOperations::BankGemsCollectedInGame() {
    if (Main::Gems) Main::Gems->DepositCollected("In-game gems collected");
}

std::int32_t cGemOperations::GetGemsRequiredToEnterGatcha() {
    const std::int32_t cost = Main::TweakablesManager ? Main::TweakablesManager->m_nPremiumGatchaCost : 0;
    const std::int32_t banked = Main::Gems ? Main::Gems->PersistedBalance() : 0;
    return std::clamp(cost - banked, 0, std::max(cost, 0));
}
