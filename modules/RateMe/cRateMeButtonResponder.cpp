/*
 * Passes each answer to the manager held by Main, through one lookup that both buttons share.
 */
#include "modules/RateMe/cRateMeButtonResponder.h"

#include "framework/Runtime/Main.h"
#include "modules/RateMe/cRateMeManager.h"
#include "platform/engine/Log.h"

namespace {

cRateMeManager* Manager() {
    if (Main::RateMeManager) return Main::RateMeManager.get();
    engine::Log::Error("[cRateMeButtonResponder] Trying to access cRateMeManager, but it's null!");
    return nullptr;
}

}  // namespace

void cRateMeButtonResponder::DoRateMe() {
    // Without a manager the answer is dropped, leaving only the logged error.
    if (auto* manager = Manager()) manager->PlayerResponse_DoRateMe();
}

void cRateMeButtonResponder::DontRateMe() {
    if (auto* manager = Manager()) manager->PlayerResponse_DontRateMe();
}
