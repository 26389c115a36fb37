/*
 * Keeps the current player and the three texts a button press reports. Awake publishes the
 * component through Instance, SetLastActiveLocation stores the location, and OnButtonPressed hands
 * it on with the video and the store link.
 */
#include "modules/CrossPromo/cCrossPromoVideoPlayer.h"

#include "platform/engine/StaticReset.h"

namespace {
// The statics outlive any one player, so the reset drops the instance and the subscribers
// together. The variable exists only so that Register runs during static initialisation.
[[maybe_unused]] const bool g_reset = engine::StaticReset::Register([] {
    cCrossPromoVideoPlayer::Instance = engine::Ref<cCrossPromoVideoPlayer>();
    cCrossPromoVideoPlayer::VideoShown.Clear();
    cCrossPromoVideoPlayer::CatalogUpdated.Clear();
    cCrossPromoVideoPlayer::AvailableItemRemoved.Clear();
});
}  // namespace

// The latest player to awake replaces the one before.
void cCrossPromoVideoPlayer::Awake() { Instance = this; }

void cCrossPromoVideoPlayer::OnButtonPressed(const PressedCallback& callback) const {
    // Calling an empty std::function would throw, so an absent callback is skipped.
    if (callback) callback(m_CurrentVideo, m_LastActiveLocation, m_StoreLink);
}

bool cCrossPromoVideoPlayer::CanShowAds(const NoAdsOwnedTest& /*test*/) const { return false; }

std::optional<cCrossPromoVideoLocations::cXProLocationInfo> cCrossPromoVideoPlayer::GetLocationInfo(
    const std::string& /*location*/) const {
    return std::nullopt;
}

void cCrossPromoVideoPlayer::SetLastActiveLocation(const std::string& location) { m_LastActiveLocation = location; }

void cCrossPromoVideoPlayer::PlayNextVideo(std::int32_t /*loopCount*/) {}

void cCrossPromoVideoPlayer::StopVideos(const std::string& /*location*/) {}

std::shared_ptr<const engine::Texture> cCrossPromoVideoPlayer::GetVideoTexture() const { return nullptr; }

std::string cCrossPromoVideoPlayer::GetActiveCatalogGameName() const { return {}; }
