// The one player of the cross-promotion videos: from the catalogue it keeps the maker's other games
// that may be shown here (not this game, not installed, sharing a tag with the locations), by
// priority, plays their videos in turn, each the number of times its location asks, drops games
// whose video file is missing, and tells the panels and analytics through its events. It sits on
// one object with the engine's video player and the locations. The members a panel calls are
// virtual so a test can stand a player of its own in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/CrossPromo/cCrossPromoVideoLocations.h"
#include "framework/CrossPromo/cRemoteCrossPromoData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"

namespace engine {
class VideoPlayer;
}

class cCrossPromoVideoPlayer : public engine::Component {
public:
    using sCatalogItem = Kelvane::CrossPromo::cRemoteCrossPromoData::sCatalogItem;
    using CatalogUpdatedHandler = std::function<void()>;
    using AvailableItemRemovedHandler = std::function<void()>;
    // video, last active location.
    using VideoShownHandler = std::function<void(const std::string&, const std::string&)>;
    // Whether the advert removal is owned.
    using NoAdsOwnedTest = std::function<bool()>;
    // video, last active location, store link.
    using ButtonPressAction = std::function<void(const std::string&, const std::string&, const std::string&)>;

    static inline engine::Ref<cCrossPromoVideoPlayer> Instance;
    // The list of games that may be shown was rebuilt.
    static inline engine::Event<> CatalogUpdated;
    // A game whose video cannot play left the list.
    static inline engine::Event<> AvailableItemRemoved;
    static inline engine::Event<const std::string&, const std::string&> VideoShown;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Rebuilds the list of games that may be shown; the next play starts at the first.
    void UpdateCatalog();
    // Starts the next game's video, each played `loopCount` times (less than 1: endlessly).
    virtual void PlayNextVideo(std::int32_t loopCount);
    void StopVideos();
    // Stops the videos when `location` is the one last shown at.
    virtual void StopVideos(const std::string& location);
    // Tells the action what is showing; nothing while no game is current.
    void OnButtonPressed(const ButtonPressAction& action) const;
    // Whether a video can be shown, the advert removal's ownership asked through `test`.
    virtual bool CanShowAds(const NoAdsOwnedTest& test) const;
    // The playing video's picture; null when nothing plays.
    virtual std::shared_ptr<const engine::Texture> GetVideoTexture() const;
    // The current game's store page.
    virtual std::string GetStoreURL() const;
    // An empty record while no game is current.
    sCatalogItem GetActiveCatalogItem() const;
    virtual std::string GetActiveCatalogGameName() const;
    virtual std::optional<cCrossPromoVideoLocations::cXProLocationInfo> GetLocationInfo(const std::string& location) const;
    virtual void SetLastActiveLocation(const std::string& location);
    std::string GetLastActiveLocation() const;
    void OnFinishedDownloadingAssets(bool success);
    void OnLoopPointReached(engine::VideoPlayer& videoPlayer);

    engine::Ref<engine::VideoPlayer> m_VideoPlayer;
    engine::Ref<cCrossPromoVideoLocations> m_LocationInfo;
    std::vector<sCatalogItem> m_CatalogItems;
    std::vector<sCatalogItem> m_AvailableVideos;
    std::int32_t m_iCurrentVideoIndex = 0;
    std::int32_t m_iLoopsLeft = 0;
    std::int32_t m_iLoopCount = 0;
    bool m_bFirstVideoPlay = true;
    bool m_bResetOnNextVideo = false;
    bool m_bShouldBePlayingVideo = false;
    std::string m_GameName;
    engine::Ref<Kelvane::CrossPromo::cRemoteCrossPromoData> _data;

private:
    // The entry at the current index, or null while none is current.
    const sCatalogItem* Current() const;

    engine::Subscription m_LoopPointReached;
    engine::Subscription m_DownloadsFinished;
};
