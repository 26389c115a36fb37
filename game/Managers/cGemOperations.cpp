/*
 * Pairs each gem gain with its feedback: the counter is told to hold the amount back and a
 * particle burst starts, then the gem dealer books the amount. The two halves are independent, so
 * without a counter the gems are still booked. Gems picked up in a run go to the dealer through
 * Collect and become a deposit only when they are banked, while rewards are deposited at once.
 * Spending and the price query use no counter feedback.
 */
#include "game/Managers/cGemOperations.h"

#include <algorithm>

#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/UI/cCollectableUiObjectAnimation.h"
#include "game/UI/cGemDisplay.h"
#include "modules/Store/cCurrencyDealer.h"
#include "platform/engine/Log.h"

namespace {

cGemDisplay* Counter() {
    return Main::GameManager && Main::GameManager->m_GemDisplay ? Main::GameManager->m_GemDisplay.get() : nullptr;
}

cCollectableUiObjectAnimation* Burst(cGemDisplay& counter) {
    return counter.m_GemCollectAnim ? counter.m_GemCollectAnim.get() : nullptr;
}

// Holds the reward back on the counter and flies `particles` particles to it (0: the default burst).
void HoldBack(std::int32_t amount, std::int32_t particles) {
    cGemDisplay* counter = Counter();
    if (!counter) return;
    counter->DelayGems(amount);
    if (cCollectableUiObjectAnimation* burst = Burst(*counter)) burst->PlayAnimation(particles);
}

void Reward(std::int32_t amount, std::int32_t maxParticles, const char* reason) {
    // Only the particle count is capped; the full amount is held back and deposited. With a cap of
    // 10, a reward of 25 flies 10 particles and a reward of 4 flies 4. An amount of zero or less
    // gives 0, which selects the default burst.
    HoldBack(amount, std::clamp(amount, 0, maxParticles));
    if (Main::Gems) Main::Gems->DepositReward(amount, reason);
}

}  // namespace

void cGemOperations::CollectGemInGame() {
    HoldBack(1, 0);
    if (Main::Gems) Main::Gems->Collect(1);
}

void cGemOperations::BankGemsCollectedInGame() {
    // No hold-back here, because CollectGemInGame already did it for each gem at pickup.
    if (Main::Gems) Main::Gems->DepositCollected("In-game gems collected");
}

void cGemOperations::CollectFreeGiftReward(std::int32_t amount) {
    if (cGemDisplay* counter = Counter()) {
        counter->DelayGems(amount);
        // Passes the reward's value instead of a particle count, which is why this operation does
        // not go through Reward().
        if (cCollectableUiObjectAnimation* burst = Burst(*counter)) burst->PlayAnimationWithValue(amount);
    }
    if (Main::Gems) Main::Gems->DepositReward(amount, "Free Gift Reward");
}

void cGemOperations::CollectDailyChallengeReward(std::int32_t amount) {
    Reward(amount, 10, "Daily Challenge Reward");
}

void cGemOperations::CollectGemVideoReward(std::int32_t amount) { Reward(amount, 10, "Gems Video Ad Reward"); }

void cGemOperations::CollectRateGameReward(std::int32_t amount) { Reward(amount, 12, "Rate Me Reward"); }

std::int32_t cGemOperations::GetGemsRequiredToEnterGatcha() {
    const std::int32_t cost = Main::TweakablesManager ? Main::TweakablesManager->m_nPremiumGatchaCost : 0;
    const std::int32_t balance = Main::Gems ? Main::Gems->PersistedBalance() : 0;
    // A cost of 50 with a balance of 30 gives 20, and a balance of 80 gives 0. The upper bound is
    // kept at 0 or more because std::clamp needs its bounds in order even if the cost is negative.
    return std::clamp(cost - balance, 0, std::max(cost, 0));
}

void cGemOperations::SpendOnGatcha(std::int32_t amount) {
    if (Main::Gems) Main::Gems->Draw(amount, "Gems spent on items");
}

void cGemOperations::CheatGems(std::int32_t /*amount*/) {
    engine::Log::Warning("[cGemDisplay] (CheatCoins) This should not be called in a release build! Cheater!");
}
