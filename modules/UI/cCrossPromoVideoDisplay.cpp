/*
 * Runs one promotion panel on top of the shared video player. Show tells the player its location,
 * starts the show animation and sets a short delay; Update counts that delay down, starts playback
 * and copies the player's current texture and game name into the panel. Store, catalogue and
 * download events lead to Hide, whose animated form leaves stopping the videos to
 * OnTransitionOutComplete. Awake has to run before Show, because it sets the ownership test that
 * Show hands to the player.
 */
#include "modules/UI/cCrossPromoVideoDisplay.h"

#include "framework/CrossPromo/cRemoteCrossPromoData.h"
#include "framework/Runtime/Main.h"
#include "modules/Helpers/DebugExtensions.h"
#include "modules/UI/cButton.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/Time.h"

namespace {

cCrossPromoVideoPlayer* Player() { return cCrossPromoVideoPlayer::Instance.get(); }

}  // namespace

const cCrossPromoVideoPlayer::NoAdsOwnedTest cCrossPromoVideoDisplay::IsNoAdsOwned = [] {
    // Main::NoAds is read when the test is called, not when this constant is built, so start-up
    // order does not matter. Without a store item the answer is "not owned".
    return Main::NoAds && Main::NoAds->Owned();
};

void cCrossPromoVideoDisplay::Awake() {
    // Overwrites whatever id the button carried, so that cButton sends its press to the video
    // player.
    if (auto* button = gameObject().GetComponentInChildren<cButton>(true)) button->m_Button = cButton::eButton::CROSS_PROMO_VIDEO_TAPPED;
    else DebugExtensions::LogCrossPromo("Missing button!");
    if (!m_Animator) m_Animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    // Catalogue text is shown as it stands: no markup of its own.
    if (m_GameName) m_GameName->SetRichText(false);

    m_DownloadStarted =
        Kelvane::CrossPromo::cRemoteCrossPromoData::OnStartDownloadingAssets.Connect([this] { OnStartDownloadingAssets(); });
    m_ItemRemoved = cCrossPromoVideoPlayer::AvailableItemRemoved.Connect([this] { OnAvailableItemRemoved(); });
    m_CatalogChanged = cCrossPromoVideoPlayer::CatalogUpdated.Connect([this] { OnCatalogUpdated(); });
    if (Main::NoAds)
        m_NoAdsChanged = Main::NoAds->Subscribe([this](cSimpleStoreItem::EventType type) { OnRemoveAdsStoreEvent(type); });
    // Show and OnAvailableItemRemoved pass this copy to the player.
    _noAdsOwnedTest = IsNoAdsOwned;
}

void cCrossPromoVideoDisplay::OnDestroy() {
    // The handlers capture this, so they are disconnected before the object goes.
    m_DownloadStarted.Reset();
    m_ItemRemoved.Reset();
    m_CatalogChanged.Reset();
    m_NoAdsChanged.Reset();
    if (m_VideoImage) m_VideoImage->texture.reset();
}

void cCrossPromoVideoDisplay::OnEnable() { Show(); }

void cCrossPromoVideoDisplay::OnDisable() { Hide(true); }

void cCrossPromoVideoDisplay::Show() {
    cCrossPromoVideoPlayer* player = Player();
    if (!player || !player->CanShowAds(_noAdsOwnedTest)) return;
    DebugExtensions::LogCrossPromo("Trying to show at location: " + m_Location);
    const auto location = player->GetLocationInfo(m_Location);
    if (!location) {
        DebugExtensions::LogCrossPromo("cCrossPromoVideoDisplay : locInfo = null");
        return;
    }
    // A setting of 3 plays each video three times; 0 or less becomes -1, which is endless.
    m_iloopingCount = location->m_NumberOfLoops > 0 ? location->m_NumberOfLoops : -1;
    DebugExtensions::LogCrossPromo("Ok to show at location: " + m_Location);
    // PlayNextVideo later receives only the loop count, so the player learns the location here.
    player->SetLastActiveLocation(m_Location);
    if (m_Animator) {
        // A trigger stays set until a transition uses it; a leftover "Hide" could close the panel
        // right after it opened.
        m_Animator->ResetTrigger("Hide");
        m_Animator->SetTrigger("Show");
    }
    m_fDelay = kPlayDelay;
    m_bShowing = true;
}

void cCrossPromoVideoDisplay::Hide(bool instant) {
    if (instant) {
        if (m_Animator) m_Animator->SetTrigger("Reset");
        DebugExtensions::LogCrossPromo("Stop video in hide()");
        if (cCrossPromoVideoPlayer* player = Player()) player->StopVideos(m_Location);
    } else if (m_Animator) {
        m_Animator->ResetTrigger("Show");
        m_Animator->SetTrigger("Hide");
    }
    m_bShowing = false;
}

void cCrossPromoVideoDisplay::OnTransitionInComplete() {}

void cCrossPromoVideoDisplay::OnTransitionOutComplete() {
    if (m_bShowing) return;
    if (cCrossPromoVideoPlayer* player = Player()) player->StopVideos(m_Location);
}

void cCrossPromoVideoDisplay::OnStartDownloadingAssets() {
    if (!gameObject().activeInHierarchy()) return;
    // Stops playback at once instead of waiting for the end of the hide animation.
    if (cCrossPromoVideoPlayer* player = Player()) player->StopVideos(m_Location);
    Hide(false);
}

void cCrossPromoVideoDisplay::OnCatalogUpdated() {
    if (!gameObject().activeInHierarchy()) return;
    // Hiding first means the panel stays on its way out if Show then refuses; if Show goes ahead,
    // it clears the "Hide" trigger and starts the delay again.
    Hide(false);
    Show();
}

void cCrossPromoVideoDisplay::OnAvailableItemRemoved() {
    cCrossPromoVideoPlayer* player = Player();
    // Losing one item matters only when the player can no longer show anything.
    if (!player || !player->CanShowAds(_noAdsOwnedTest)) Hide(false);
}

void cCrossPromoVideoDisplay::OnRemoveAdsStoreEvent(cSimpleStoreItem::EventType eventType) {
    const bool gained =
        eventType == cSimpleStoreItem::EventType::ALREADY_GAINED || eventType == cSimpleStoreItem::EventType::NEWLY_GAINED;
    if (gained && m_bShowing) Hide(false);
}

void cCrossPromoVideoDisplay::Update() {
    cCrossPromoVideoPlayer* player = Player();
    // Copied every frame so the image follows the player, and is cleared when there is none.
    if (m_VideoImage) m_VideoImage->texture = player ? player->GetVideoTexture() : nullptr;
    if (m_GameName && player) {
        const std::string name = player->GetActiveCatalogGameName();
        // The label is touched only when the name has changed, not on every frame.
        if (m_GameName->text() != name) m_GameName->SetText(name);
    }
    // Zero means no countdown is running. With frames of 0.08 s, 0.2 goes to 0.12, 0.04 and then
    // below zero; it is set to 0 there, so playback is started once.
    if (m_fDelay > 0) {
        m_fDelay -= engine::Time::deltaTime();
        if (m_fDelay <= 0) {
            m_fDelay = 0;
            if (player) player->PlayNextVideo(m_iloopingCount);
        }
    }
}
