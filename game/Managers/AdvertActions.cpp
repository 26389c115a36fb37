// The adverts' part of a scripted headless run: the action line "FRAME video TYPE" (the placement of
// that type requested as its button would, FREE_GEMS_POPUP as from the title) and the summary's
// "adverts" (each interstitial and rewarded video asked for, in order) and "alerts" (the titles of
// the native alerts shown, in order).
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Managers/RunSummary.h"
#include "game/Managers/cVideoAdsManager.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "platform/android/DesktopAlertDialog.h"
#include "platform/android/DesktopUiThread.h"
#include "platform/engine/Log.h"
#include "platform/engine/ScriptedInput.h"

namespace {

using eAdType = cVideoAdsManager::eAdType;
using eState = cGameManager::eState;
using ePage = cPage::ePage;

struct Placement {
    eState onSuccess;
    ePage controllingPage;
};

Placement PlacementOf(eAdType type) {
    switch (type) {
        case eAdType::CONTINUE_RUN: return {eState::CONTINUE_RUN, ePage::CONTINUE_SCREEN};
        case eAdType::DISABLE_ADS: return {eState::ADS_FOLLOW_ON_STATE, ePage::DISABLE_ADS_SCREEN};
        case eAdType::FREE_GEMS_POPUP: return {eState::TITLE_SCREEN, ePage::FREE_GEMS};
        default: return {eState::NONE, ePage::NOT_SET};
    }
}

const bool g_video = engine::ScriptedInput::RegisterAction("video", [](const std::vector<std::string>& args) {
    if (args.size() != 1) throw std::invalid_argument("video takes one placement type");
    const eAdType type = cVideoAdsManager::TypeFromName(args[0]);
    if (type == eAdType::NONE) throw std::invalid_argument("no placement type " + args[0]);
    return std::function<void()>([type] {
        if (!Main::VideoAdsManager) {
            engine::Log::Warning(std::string("video ") + cVideoAdsManager::TypeName(type) + ": no video manager");
            return;
        }
        const Placement placement = PlacementOf(type);
        Main::VideoAdsManager->AttemptToWatchVideo(type, placement.onSuccess, placement.controllingPage);
    });
});

const bool g_adverts = RunSummary::Register("adverts", [] {
    nlohmann::ordered_json adverts = nlohmann::ordered_json::array();
    if (const AdFrameworkManager* manager = Main::AdFrameworkManager.get())
        for (const auto& request : manager->AdvertRequests())
            adverts.push_back({{"kind", request.m_bVideo ? "video" : "interstitial"},
                               {"location", request.m_Location},
                               {"shown", request.m_bShown},
                               {"reward", request.m_Reward}});
    return adverts;
});

const bool g_alerts = RunSummary::Register("alerts", [] {
    nlohmann::ordered_json titles = nlohmann::ordered_json::array();
    // Alerts are built on the interface thread; those asked for are all there once it is idle.
    android::DesktopUiThread::WaitIdle();
    for (const auto& dialog : android::DesktopAlertDialog::ShownDialogs()) titles.push_back(dialog.title);
    return titles;
});

}  // namespace
