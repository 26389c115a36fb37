// Hands the advert library its remote data set "ads": adds the set to the remote-data manager it
// sits beside, and pushes the set's JSON text to the library when it starts and each time the set
// is processed. The push does not wait for the library's initialisation; an empty text is never
// pushed.
#pragma once

#include <string>

#include "framework/RemoteData/IAdditionalRemoteDataSourceProvider.h"
#include "framework/RemoteData/cRemoteData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class cRemoteAdFrameworkData : public engine::Component,
                               public Kelvane::RemoteData::IAdditionalRemoteDataSourceProvider {
public:
    static constexpr const char* RemoteDataName = "ads";
    static constexpr const char* CacheFileName = "ads001.dat";

    // Receives the text about to be pushed and may replace it.
    engine::Event<std::string&> OnNewData;

    // The remote-data manager's component of this type, or null.
    static cRemoteAdFrameworkData* Instance();

    // Starts after the remote-data manager, which registers the sets in its own start.
    int ExecutionOrder() const override;
    void Start() override;
    void AddRemoteDataSources(const Kelvane::RemoteData::cRemoteDataManager::SourceAdditionDelegate& addSource) override;

    void UpdateWithNewData();

private:
    engine::Ref<Kelvane::RemoteData::cRemoteData> _remoteData;
    engine::Subscription m_Registration;
};
