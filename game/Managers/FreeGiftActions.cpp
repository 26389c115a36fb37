// The free gift's part of a scripted headless run: the action line "FRAME gift" (the gift collected
// as the gift page would, when it is ready) and the summary's "free_gift".
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Managers/RunSummary.h"
#include "game/Managers/cFreeGiftManager.h"
#include "game/Managers/cGemOperations.h"
#include "game/Managers/cStarOperations.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "platform/engine/Log.h"
#include "platform/engine/ScriptedInput.h"

namespace {

// The action's work at its frame. Readiness is tested first, so a call with no manager or no ready
// gift only logs and awards nothing.
void CollectGift() {
    cFreeGiftManager* manager = Main::FreeGiftManager.get();
    if (!manager || !manager->IsFreeGiftReady()) {
        engine::Log::Info("[FreeGift] gift: no free gift is ready");
        return;
    }
    // Both are out parameters: the award call fills them, and the reward and log steps below
    // depend on its results.
    std::string currency;
    std::int32_t amount = 0;
    manager->GetAndAwardFreeGift(currency, amount, false);
    // Any currency name other than "currency_stars" is credited as gems.
    if (currency == "currency_stars") cStarOperations::CollectFreeGiftReward(amount);
    else cGemOperations::CollectFreeGiftReward(amount);
    manager->MarkGiftAsCollected();
    engine::Log::Info("[FreeGift] gift: " + std::to_string(amount) + " " + currency);
}

// Arguments are checked when the action line is turned into a function, so a bad line throws
// there; the gift is collected only when the returned function runs.
const bool g_gift = engine::ScriptedInput::RegisterAction("gift", [](const std::vector<std::string>& args) {
    if (!args.empty()) throw std::invalid_argument("gift takes no arguments");
    return std::function<void()>(CollectGift);
});

const bool g_summary = RunSummary::Register("free_gift", []() -> nlohmann::ordered_json {
    cFreeGiftManager* manager = Main::FreeGiftManager.get();
    // Without a manager the whole field is null, whereas a missing player save only makes
    // "received" 0.
    if (!manager) return nullptr;
    const std::int32_t received =
        Main::SaveDataComponentPlayer ? Main::SaveDataComponentPlayer->GetSaveData().GetFreeGiftRecievedCount() : 0;
    return nlohmann::ordered_json{{"ready", manager->IsFreeGiftReady()},
                                  {"seconds_left", manager->GetTimeTillNextFreeGift(false)},
                                  {"received", received}};
});

}  // namespace
