// The settings of the places where cross-promotion videos show, from the remote data set "xpro":
// the tags of the games this build promotes, each location's plays per video, and whether owning
// the advert removal switches the videos off. It sits beside the video player, which it asks to
// rebuild its list whenever the settings change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/RemoteData/cRemoteData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class cCrossPromoVideoLocations : public engine::Component {
public:
    class cXProLocationInfo {
    public:
        // Times each video plays before the next; less than 1: the same video repeats endlessly.
        std::int32_t m_NumberOfLoops = -1;
        std::int32_t m_NumberOfGames = 0;
        std::string name;
    };

    void Start() override;
    void OnDestroy() override;

    // Takes the named set from the remote-data manager, listens for its changes and reads it once.
    void LinkRemoteData();
    void OnRemoteDataProcessed(Kelvane::RemoteData::cRemoteData& remoteData, const std::string& crcName);
    // The first location of that name, or none.
    std::optional<cXProLocationInfo> GetLocationInfo(const std::string& location) const;
    void SetLastActiveLocation(const std::string& location) { m_LastActiveLocation = location; }

    std::string m_RemoteDataName = "xpro";
    engine::Ref<Kelvane::RemoteData::cRemoteData> m_RemoteData;
    std::vector<cXProLocationInfo> m_Locations;
    std::vector<std::string> m_RemoteTags;
    bool m_bDisabledOnNoAds = true;
    std::string m_LastActiveLocation;

private:
    // Replaces tags and locations from the set's text; false, changing nothing, when it has no
    // "crosspromo" object.
    bool Apply(const nlohmann::ordered_json& set);

    engine::Subscription m_Registration;
};
