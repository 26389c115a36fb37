// Adds the cross-promotion videos to the headless run's summary ("crosspromo"): the games that may be
// shown, by priority, the one playing, and how many videos were shown.
#include "framework/CrossPromo/cCrossPromoVideoPlayer.h"
#include "game/Managers/RunSummary.h"
#include "platform/engine/Event.h"
#include "platform/engine/RuntimeInitialize.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/VideoPlayer.h"

namespace {

int g_plays = 0;
engine::Subscription g_shown;

[[maybe_unused]] const bool g_reset = engine::StaticReset::Register([] {
    g_shown.Reset();
    g_plays = 0;
});

// Before the scene, so the first video shown is counted.
[[maybe_unused]] const bool g_counting =
    engine::RuntimeInitialize::Register(engine::RuntimeInitializeLoadType::BeforeSceneLoad, [] {
        g_shown = cCrossPromoVideoPlayer::VideoShown.Connect([](const std::string&, const std::string&) { ++g_plays; });
    });

const bool g_crossPromoField = RunSummary::Register("crosspromo", []() -> nlohmann::ordered_json {
    const cCrossPromoVideoPlayer* player = cCrossPromoVideoPlayer::Instance.get();
    nlohmann::ordered_json available = nlohmann::ordered_json::array();
    nlohmann::ordered_json playing = nullptr;
    if (player) {
        for (const auto& item : player->m_AvailableVideos) available.push_back(item.m_Video);
        if (player->m_VideoPlayer && player->m_VideoPlayer->isPlaying())
            playing = player->GetActiveCatalogItem().m_Video;
    }
    return {{"available", available}, {"playing", playing}, {"plays", g_plays}};
});

}  // namespace
