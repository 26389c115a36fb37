#include "modules/CrossPromo/cCrossPromoVideoPlayer.h"

#include "platform/engine/StaticReset.h"

namespace {
[[maybe_unused]] const bool g_reset = engine::StaticReset::Register([] {
    cCrossPromoVideoPlayer::Instance = engine::Ref<cCrossPromoVideoPlayer>();
    cCrossPromoVideoPlayer::VideoShown.Clear();
});
}  // namespace

void cCrossPromoVideoPlayer::Awake() { Instance = this; }

void cCrossPromoVideoPlayer::OnButtonPressed(const PressedCallback& callback) const {
    if (callback) callback(m_CurrentVideo, m_LastActiveLocation, m_StoreLink);
}
