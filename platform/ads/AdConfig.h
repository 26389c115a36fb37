// What the stand-in advert library is configured to do, read from its "ads" data set with the
// device file's "ads" key laid over it: per location its kind, whether an advert is there, the
// reward, the fallback, the skip and remaining counts and the wait after a show; how long an
// advert plays; the starting block times. Only a JSON object within the nesting bound is taken, and
// only these values are read from it: no code, no paths.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace ads {

enum class Kind { Interstitial, Rewarded, Banner, OfferWall };

struct Location {
    Kind kind = Kind::Interstitial;
    bool video = true;  // an advert is there to show
    int reward = 0;
    std::string currency;
    std::optional<nlohmann::json> fallback;  // an object: "time", "cost", "currency"
    int skip = 0;                            // interstitial requests passed over before one shows
    int remaining = 1000;                    // adverts this location may still show
    double block = 0;                        // seconds the location waits after a show
    bool top = false;                        // banners: at the top edge
    int height = 150;                        // banners: pixels
};

struct Config {
    double advertSeconds = 5;
    double interstitialBlockTime = 0;
    double bannerBlockTime = 0;
    std::map<std::string, Location> locations;
};

// The remote data's nesting bound, which no data set may pass.
inline constexpr int kMaxJsonDepth = 64;

// The JSON object in `text`, or nullopt with the reason when it is not one within the bound.
std::optional<nlohmann::json> ParseObject(const std::string& text, std::string& reason);
// `data` with `overrides` laid over it, member by member and per location.
nlohmann::json Overlay(nlohmann::json data, const nlohmann::json& overrides);
// Reads the configuration; values of the wrong kind keep their defaults and are named in `faults`.
Config ReadConfig(const nlohmann::json& document, std::string& faults);
const char* KindName(Kind kind);
// For the device file's key "ads", which takes the same shape: throws std::invalid_argument naming
// the values that cannot be used.
void CheckSettings(const nlohmann::json& value);

}  // namespace ads
