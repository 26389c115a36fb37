// Stand-in: the cross-promotion video player as its tap button and the promotion panels need it: the
// player on screen, if any, the video, location and store link a press's callback is told, and the
// members a panel calls, all virtual so a test can stand a player of its own in. Nothing plays videos
// yet: it answers "no video" (no location settings, no texture, no game name) and no instance exists
// unless one is created, and VideoShown (video, location) is never raised.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "modules/CrossPromo/cCrossPromoVideoLocations.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"

class cCrossPromoVideoPlayer : public engine::Component {
public:
    // video, the last active location, the store link.
    using PressedCallback = std::function<void(const std::string&, const std::string&, const std::string&)>;
    // Whether the advert removal is owned.
    using NoAdsOwnedTest = std::function<bool()>;

    static inline engine::Ref<cCrossPromoVideoPlayer> Instance;
    static inline engine::Event<const std::string&, const std::string&> VideoShown;
    // The list of games that may be shown was rebuilt.
    static inline engine::Event<> CatalogUpdated;
    // A game whose video cannot play left the list.
    static inline engine::Event<> AvailableItemRemoved;

    // Tells the callback what was showing.
    void OnButtonPressed(const PressedCallback& callback) const;

    // Whether a video can be shown, the advert removal's ownership asked through `test`.
    virtual bool CanShowAds(const NoAdsOwnedTest& test) const;
    virtual std::optional<cCrossPromoVideoLocations::cXProLocationInfo> GetLocationInfo(const std::string& location) const;
    virtual void SetLastActiveLocation(const std::string& location);
    // Starts the next game's video, each played `loopCount` times (-1: endlessly).
    virtual void PlayNextVideo(std::int32_t loopCount);
    // Stops the videos when `location` is the one last shown at.
    virtual void StopVideos(const std::string& location);
    // The playing video's picture; null when nothing plays.
    virtual std::shared_ptr<const engine::Texture> GetVideoTexture() const;
    virtual std::string GetActiveCatalogGameName() const;

    std::string m_CurrentVideo;
    std::string m_LastActiveLocation;
    std::string m_StoreLink;

    void Awake() override;
};
