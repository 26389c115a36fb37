// A cross-promotion player for tests: it answers from its fields and writes down every call a panel
// makes, in order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/CrossPromo/cCrossPromoVideoPlayer.h"

namespace testing_support {

// Stands in for the real video player: a test sets the fields to choose the answers, runs a panel,
// then compares the call list. Locating, activating, playing and stopping are recorded with their
// argument, as in "play 3"; the plain queries leave no entry.
class FakeCrossPromoPlayer : public cCrossPromoVideoPlayer {
public:
    using Location = cCrossPromoVideoLocations::cXProLocationInfo;
    using Calls = std::vector<std::string>;

    bool hasVideo = true;
    bool offForNoAdsOwners = false;
    // Holds a default location; clear it to answer that a name has no location.
    std::optional<Location> location = Location{};
    std::shared_ptr<engine::Texture> texture;
    std::string gameName;
    std::string lastActiveLocation;
    // Mutable because the const location lookup records its call too.
    mutable std::vector<std::string> calls;

    bool CanShowAds(const NoAdsOwnedTest& test) const override {
        // The ownership test runs only when there is a video, the option is on and a test was
        // given.
        return hasVideo && !(offForNoAdsOwners && test && test());
    }
    std::optional<Location> GetLocationInfo(const std::string& name) const override {
        calls.push_back("locate " + name);
        return location;
    }
    void SetLastActiveLocation(const std::string& name) override {
        lastActiveLocation = name;
        calls.push_back("active " + name);
    }
    void PlayNextVideo(std::int32_t loops) override { calls.push_back("play " + std::to_string(loops)); }
    void StopVideos(const std::string& name) override { calls.push_back("stop " + name); }
    std::shared_ptr<const engine::Texture> GetVideoTexture() const override { return texture; }
    std::string GetActiveCatalogGameName() const override { return gameName; }
};

}  // namespace testing_support
