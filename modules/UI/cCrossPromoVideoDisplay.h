// A panel that plays the promotion videos of the maker's other games at one location of the
// interface, through the one cross-promotion player, with a button into the promoted game's store
// page. It shows itself when its page shows and the player has a video for it, hides when the
// catalogue changes, a video drops out, a new asset download starts or the advert removal is bought,
// and stops the videos once its hide animation has ended (or at once when its page goes away).
#pragma once

#include <cstdint>
#include <string>

#include "framework/CrossPromo/cCrossPromoVideoPlayer.h"
#include "modules/Store/cSimpleStoreItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class Label;
class RawImage;
}  // namespace engine

class cCrossPromoVideoDisplay : public engine::Component {
public:
    // Seconds from showing until playback starts, so the show animation leads.
    static constexpr float kPlayDelay = 0.2f;

    // Whether the advert removal is owned; one callback for every display.
    static const cCrossPromoVideoPlayer::NoAdsOwnedTest IsNoAdsOwned;

    // The display's name in the player's location settings.
    std::string m_Location = "TitleScreen";
    engine::Ref<engine::RawImage> m_VideoImage;
    // Triggers "Show", "Hide" and "Reset"; found below the object when unset.
    engine::Ref<engine::Animator> m_Animator;
    // Optional: the promoted game's name.
    engine::Ref<engine::Label> m_GameName;
    // Times each video plays before the next (-1: endlessly).
    std::int32_t m_iloopingCount = -1;
    // Seconds until playback starts.
    float m_fDelay = 0;
    bool m_bShowing = true;
    cCrossPromoVideoPlayer::NoAdsOwnedTest _noAdsOwnedTest;

    void Show();
    void Hide(bool instant);
    void OnTransitionInComplete();
    // The hide animation's end: the videos stop unless the display was shown again meanwhile.
    void OnTransitionOutComplete();
    void OnStartDownloadingAssets();
    void OnCatalogUpdated();
    void OnAvailableItemRemoved();
    void OnRemoveAdsStoreEvent(cSimpleStoreItem::EventType eventType);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Subscription m_DownloadStarted;
    engine::Subscription m_ItemRemoved;
    engine::Subscription m_CatalogChanged;
    engine::Subscription m_NoAdsChanged;
};
