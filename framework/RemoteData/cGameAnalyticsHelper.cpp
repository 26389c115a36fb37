/*
 * Passes an A/B test value on to the remote asset set. Awake publishes the instance and Start
 * finds the set through the manager, so RefreshABStatus returns false until both Start and the
 * analytics callbacks have done their part.
 */
#include "framework/RemoteData/cGameAnalyticsHelper.h"

#include "framework/ExecutionOrder.h"
#include "framework/RemoteData/cRemoteAssetData.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::RemoteData {

namespace {
[[maybe_unused]] const bool registered = engine::StaticReset::Register([] { cGameAnalyticsHelper::ResetStatics(); });
}  // namespace

void cGameAnalyticsHelper::ResetStatics() {
    Instance.Reset();
    s_RemoteConfigs = {};
}

int cGameAnalyticsHelper::ExecutionOrder() const { return ::ExecutionOrder::GameAnalyticsHelper; }

void cGameAnalyticsHelper::Awake() { Instance = this; }

void cGameAnalyticsHelper::Start() {
    if (auto* manager = cRemoteDataManager::Instance.get())
        m_RemoteAssetData = dynamic_cast<cRemoteAssetData*>(manager->GetRemoteDataSetWithName("remote_data"));
}

bool cGameAnalyticsHelper::RefreshABStatus() {
    // Both callbacks are tested before IsReady is called, since calling an empty std::function
    // throws.
    if (!s_RemoteConfigs.IsReady || !s_RemoteConfigs.GetValueAsString || !s_RemoteConfigs.IsReady() ||
        !m_RemoteAssetData)
        return false;
    m_RemoteAssetData->SetVariantSuffix(s_RemoteConfigs.GetValueAsString("ab_remote_data", ""));
    return true;
}

}  // namespace Kelvane::RemoteData
