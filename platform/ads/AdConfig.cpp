/*
 * Turns JSON text into the typed advert configuration and carries on past values it cannot use.
 * ParseObject admits an object within the nesting bound, Overlay lays a second object over it, and
 * ReadConfig fills a Config from the result. The readers share one faults string: a value of the
 * wrong kind adds its path there and the default stays in place. CheckSettings runs the same
 * reader and throws when that string is not empty, so a settings file is judged by the rules that
 * later apply to it.
 */
#include "platform/ads/AdConfig.h"

#include <algorithm>
#include <stdexcept>

namespace ads {

namespace {

using json = nlohmann::json;

// Compares with KindName, so reading and writing share one set of spellings. Without a match, kind
// is left alone and the caller's default survives. A new kind has to be added to this list as
// well.
bool ReadKind(const std::string& text, Kind& kind) {
    for (Kind k : {Kind::Interstitial, Kind::Rewarded, Kind::Banner, Kind::OfferWall})
        if (text == KindName(k)) {
            kind = k;
            return true;
        }
    return false;
}

// Builds a list such as "advertSeconds, locations.shop.kind".
void Fault(std::string& faults, const std::string& where) { faults += (faults.empty() ? "" : ", ") + where; }

// A missing key is no fault and keeps the default already in the target.
template <class T>
void ReadNumber(const json& object, const char* key, T& into, std::string& faults, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) return;
    if (!found->is_number()) return Fault(faults, where + key);
    // Clamped, so a huge value cannot overflow the integer it lands in.
    const double value = found->get<double>();
    // The cast drops a fraction when T is an integer: 2.7 becomes 2, and 1e12 is first clamped to
    // 1000000000.
    into = static_cast<T>(std::clamp(value, -1e9, 1e9));
}

Location ReadLocation(const json& value, std::string& faults, const std::string& where) {
    Location location;
    // The location is still returned with its defaults, and ReadConfig stores it under its name.
    if (!value.is_object()) {
        Fault(faults, where);
        return location;
    }
    if (const auto kind = value.find("kind"); kind != value.end())
        if (!kind->is_string() || !ReadKind(kind->get<std::string>(), location.kind)) Fault(faults, where + "kind");
    if (const auto video = value.find("video"); video != value.end()) {
        if (video->is_boolean()) location.video = video->get<bool>();
        else Fault(faults, where + "video");
    }
    if (const auto top = value.find("top"); top != value.end()) {
        if (top->is_boolean()) location.top = top->get<bool>();
        else Fault(faults, where + "top");
    }
    if (const auto currency = value.find("currency"); currency != value.end()) {
        if (currency->is_string()) location.currency = currency->get<std::string>();
        else Fault(faults, where + "currency");
    }
    if (const auto fallback = value.find("fallback"); fallback != value.end()) {
        // A null fallback means that there is none and is not a fault.
        if (fallback->is_object()) location.fallback = *fallback;
        else if (!fallback->is_null()) Fault(faults, where + "fallback");
    }
    ReadNumber(value, "reward", location.reward, faults, where);
    ReadNumber(value, "skip", location.skip, faults, where);
    ReadNumber(value, "remaining", location.remaining, faults, where);
    ReadNumber(value, "block", location.block, faults, where);
    ReadNumber(value, "height", location.height, faults, where);
    return location;
}

}  // namespace

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Interstitial: return "interstitial";
        case Kind::Rewarded: return "rewarded";
        case Kind::Banner: return "banner";
        case Kind::OfferWall: return "offerwall";
    }
    return "interstitial";
}

std::optional<json> ParseObject(const std::string& text, std::string& reason) {
    // Values past the bound are dropped as they are read, so a refused document never grows deep.
    bool tooDeep = false;
    const auto limit = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth >= kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    json parsed = json::parse(text, limit, /*allow_exceptions=*/false);
    // Tested first: once the callback has dropped values, the later tests would describe what is
    // left of the document and not the real cause.
    if (tooDeep) reason = "it is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    else if (parsed.is_discarded()) reason = "it is not JSON";
    else if (!parsed.is_object()) reason = "it is not a JSON object";
    else return parsed;
    return std::nullopt;
}

// Works on its own copy of the data. Locations are merged by member: a base "shop" with reward 5
// and skip 2, overlaid with reward 9, ends up with reward 9 and skip 2. Other keys are replaced
// whole.
json Overlay(json data, const json& overrides) {
    for (const auto& [key, value] : overrides.items()) {
        if (key == "locations" && value.is_object() && data.contains(key) && data[key].is_object()) {
            for (const auto& [name, location] : value.items()) {
                // Indexing creates a null entry for a location the base lacks, which then takes
                // the override as it is. The update is shallow, so a fallback object is replaced
                // and not merged.
                json& base = data[key][name];
                if (base.is_object() && location.is_object()) base.update(location);
                else base = location;
            }
        } else {
            data[key] = value;
        }
    }
    return data;
}

Config ReadConfig(const json& document, std::string& faults) {
    Config config;
    ReadNumber(document, "advertSeconds", config.advertSeconds, faults, "");
    ReadNumber(document, "interstitialBlockTime", config.interstitialBlockTime, faults, "");
    ReadNumber(document, "bannerBlockTime", config.bannerBlockTime, faults, "");
    if (const auto locations = document.find("locations"); locations != document.end()) {
        if (!locations->is_object()) Fault(faults, "locations");
        else
            for (const auto& [name, value] : locations->items())
                config.locations[name] = ReadLocation(value, faults, "locations." + name + ".");
    }
    return config;
}

void CheckSettings(const json& value) {
    if (!value.is_object())
        throw std::invalid_argument("must be an object with \"advertSeconds\", block times or \"locations\"");
    std::string faults;
    // The Config is dropped; the call is made for the faults it collects.
    ReadConfig(value, faults);
    if (!faults.empty()) throw std::invalid_argument("values of the wrong kind: " + faults);
}

}  // namespace ads
