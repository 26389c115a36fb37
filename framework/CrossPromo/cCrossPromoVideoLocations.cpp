/*
 * Turns the remote data set into tags, per-location settings and the switch for owners of the
 * advert removal. Start links the set, registers for its changes and reads it at once; a reading
 * parses the text, hands it to Apply and then has the video player on the same object rebuild its
 * list from the new tags. A text that cannot be parsed, or has no "crosspromo" object, leaves
 * neither tags nor locations behind. GetLocationInfo answers from what the last reading kept.
 */
#include "framework/CrossPromo/cCrossPromoVideoLocations.h"

#include "framework/CrossPromo/CrossPromoDebug.h"
#include "framework/CrossPromo/cCrossPromoVideoPlayer.h"
#include "framework/RemoteData/InvariantParse.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

using Kelvane::CrossPromo::CrossPromoDebug;
using Kelvane::RemoteData::cRemoteData;
using Kelvane::RemoteData::cRemoteDataManager;
using Json = nlohmann::ordered_json;

namespace {

// A whole number given as a JSON integer or as its decimal text; none for anything else, which
// the set's author hears of, since the member then keeps its default.
std::optional<std::int32_t> Integer(const Json& object, const char* member) {
    const auto it = object.find(member);
    if (it == object.end()) return std::nullopt;
    if (it->is_number_integer()) {
        // Read at 64 bits first, so that 3000000000 fails the range test and ends at the warning
        // instead of being cut down to a wrong 32-bit number.
        const auto value = it->get<std::int64_t>();
        if (value >= INT32_MIN && value <= INT32_MAX) return static_cast<std::int32_t>(value);
    } else if (it->is_string()) {
        if (const auto value = Kelvane::RemoteData::InvariantParse::Int32(it->get<std::string>())) return *value;
    }
    engine::Log::Warning(std::string("xpro: \"") + member + "\" is not a whole number; its default stays");
    return std::nullopt;
}

}  // namespace

void cCrossPromoVideoLocations::Start() { LinkRemoteData(); }

void cCrossPromoVideoLocations::OnDestroy() { m_Registration.Reset(); }

void cCrossPromoVideoLocations::LinkRemoteData() {
    cRemoteDataManager* manager = cRemoteDataManager::Instance.get();
    if (m_RemoteDataName.empty() || !manager) return;
    m_RemoteData = manager->GetRemoteDataSetWithName(m_RemoteDataName);
    if (!m_RemoteData) return;
    m_Registration = cRemoteDataManager::RegisterComponent(
        [this](cRemoteData& remoteData, const std::string& crcName) { OnRemoteDataProcessed(remoteData, crcName); },
        m_RemoteDataName);
    // The set may have been processed before this component registered, so it is read here once
    // without waiting for a change.
    OnRemoteDataProcessed(*m_RemoteData, m_RemoteDataName);
}

void cCrossPromoVideoLocations::OnRemoteDataProcessed(cRemoteData& remoteData, const std::string& crcName) {
    if (crcName != m_RemoteDataName) return;
    CrossPromoDebug::Log("locations remotedata processed started");
    if (remoteData.GetJsonString().empty()) return;
    // Unchanged data is skipped only once locations are held; a first reading has to go through
    // even when the set reports no change.
    if (!remoteData.m_bDataChanged && !m_Locations.empty()) return;
    const auto set = remoteData.ParseJsonString();
    if (set && Apply(*set)) {
        if (auto* player = gameObject().GetComponent<cCrossPromoVideoPlayer>()) player->UpdateCatalog();
        return;
    }
    m_RemoteTags.clear();
    m_Locations.clear();
}

bool cCrossPromoVideoLocations::Apply(const Json& set) {
    const auto crosspromo = set.find("crosspromo");
    if (crosspromo == set.end() || !crosspromo->is_object()) return false;
    m_RemoteTags.clear();
    if (const auto tags = crosspromo->find("tags"); tags != crosspromo->end() && tags->is_array())
        for (const auto& tag : *tags)
            if (tag.is_string()) m_RemoteTags.push_back(tag.get<std::string>());
    m_Locations.clear();
    if (const auto locations = crosspromo->find("locations"); locations != crosspromo->end() && locations->is_object())
        for (const auto& [name, settings] : locations->items()) {
            // Both 3 and "3" give three plays per video; a missing or unusable value gives -1.
            // Settings that are not an object still list the location, with the defaults.
            cXProLocationInfo info;
            info.name = name;
            if (settings.is_object()) {
                info.m_NumberOfLoops = Integer(settings, "videoloops").value_or(-1);
                info.m_NumberOfGames = Integer(settings, "gamesplayed").value_or(0);
            }
            m_Locations.push_back(std::move(info));
        }
    // 1 switches the videos off for owners, 0 leaves them on; without a usable number the earlier
    // value stays.
    if (const auto disables = Integer(*crosspromo, "noAdsDisables")) m_bDisabledOnNoAds = *disables > 0;
    return true;
}

std::optional<cCrossPromoVideoLocations::cXProLocationInfo> cCrossPromoVideoLocations::GetLocationInfo(
    const std::string& location) const {
    if (m_Locations.empty()) CrossPromoDebug::Log("locations = 0");
    for (const auto& info : m_Locations)
        if (info.name == location) return info;
    return std::nullopt;
}
