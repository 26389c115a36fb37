#include "game/Managers/cStarOperations.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "game/UI/cCollectableUiObjectAnimation.h"
#include "game/UI/cLockerKeyMeter.h"
#include "modules/Store/cBoundedCurrencyDealer.h"
#include "platform/engine/Log.h"

namespace {

// The locker game's number of picks: each pick is worth a third of the full meter.
constexpr std::int32_t kLockerPicks = 3;

// Holds the amount back on the meter and flies a burst carrying it there.
void HoldBack(std::int32_t amount) {
    if (!Main::GameManager || !Main::GameManager->m_LockerKeyMeter) return;
    cLockerKeyMeter& meter = *Main::GameManager->m_LockerKeyMeter;
    meter.DelayStars(amount);
    if (meter.m_CollectableAnimation) meter.m_CollectableAnimation->PlayAnimationWithValue(amount);
}

}  // namespace

void cStarOperations::CollectStarInGame(std::int32_t count) {
    HoldBack(count);
    if (Main::Stars) Main::Stars->Collect(count);
}

void cStarOperations::BankStarsCollectedInGame() {
    if (Main::Stars) Main::Stars->DepositCollected("In-game stars collected");
}

void cStarOperations::CollectFreeGiftReward(std::int32_t amount) {
    HoldBack(amount);
    if (Main::Stars) Main::Stars->DepositReward(amount, "Free Gift Reward");
}

void cStarOperations::CollectStarVideoReward() {
    if (Main::Stars) Main::Stars->DepositReward(Main::Stars->Limit / kLockerPicks, "Stars Video Ad Reward");
}

void cStarOperations::RegisterLockerAttempts(std::int32_t picksLeft) {
    if (!Main::Stars) return;
    // Multiply first, so the three shares of 85 are 56, 28 and 0.
    const std::int32_t target = picksLeft * Main::Stars->Limit / kLockerPicks;
    const std::int32_t balance = Main::Stars->PersistedBalance();
    if (balance > target) Main::Stars->Draw(balance - target, "Locker Choice");
}

std::int32_t cStarOperations::GetStarsRequiredToEnterLockerScreen() { return Main::Stars->ToLimit(); }

void cStarOperations::CheatStars(std::int32_t /*amount*/) {
    engine::Log::Warning("[cLockerKeyMeter] (CheatStars) This should not be called in a release build! Cheater!");
}
