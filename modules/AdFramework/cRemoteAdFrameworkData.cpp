/*
 * Feeds the advert library from one remote data set. The set is declared in AddRemoteDataSources,
 * looked up and subscribed to in Start, and sent on by UpdateWithNewData, which lets OnNewData
 * listeners edit the text first. If Start finds no manager or no set, nothing is subscribed and
 * later updates do nothing.
 */
#include "modules/AdFramework/cRemoteAdFrameworkData.h"

#include "modules/AdFramework/AdFrameworkInterface.h"
#include "modules/ExecutionOrder.h"
#include "platform/engine/GameObject.h"
#include "platform/ads/AdConfig.h"
#include "platform/engine/Log.h"

using Kelvane::RemoteData::cRemoteData;
using Kelvane::RemoteData::cRemoteDataManager;

static_assert(ads::kMaxJsonDepth == cRemoteData::kMaxJsonDepth,
              "the advert library takes its data set within the remote data's own nesting bound");

cRemoteAdFrameworkData* cRemoteAdFrameworkData::Instance() {
    cRemoteDataManager* manager = cRemoteDataManager::Instance.get();
    return manager ? manager->gameObject().GetComponent<cRemoteAdFrameworkData>() : nullptr;
}

int cRemoteAdFrameworkData::ExecutionOrder() const { return ::ExecutionOrder::RemoteAdFrameworkData; }

void cRemoteAdFrameworkData::AddRemoteDataSources(const cRemoteDataManager::SourceAdditionDelegate& addSource) {
    addSource({RemoteDataName, cRemoteData::eFileType::JSON, CacheFileName});
}

void cRemoteAdFrameworkData::Start() {
    cRemoteDataManager* manager = cRemoteDataManager::Instance.get();
    if (!manager) return;
    _remoteData = manager->GetRemoteDataSetWithName(RemoteDataName);
    if (!_remoteData) return;
    engine::Log::Info("Registering for remote data callback", this);
    m_Registration = cRemoteDataManager::RegisterComponent(
        [this](cRemoteData&, const std::string& crcName) {
            if (crcName != RemoteDataName) return;
            engine::Log::Info("Received callback as remote data has been processed - update the adFramework!", this);
            UpdateWithNewData();
        },
        RemoteDataName);
    // Pushes at once as well, because the set may have been processed before this subscription
    // existed.
    UpdateWithNewData();
}

void cRemoteAdFrameworkData::UpdateWithNewData() {
    if (!_remoteData) return;
    // A copy, so listeners that rewrite it leave the set's own text alone.
    std::string json = _remoteData->GetJsonString();
    // Raised even for an empty text, before the emptiness test: a listener can supply a text where
    // none was loaded, or clear it to prevent the push.
    OnNewData.Raise(json);
    // A set that never loaded has no text; the library keeps what it has.
    if (json.empty()) return;
    AdFrameworkInterface::SetNewData(json);
}
