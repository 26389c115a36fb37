// Chooses the remote asset set's variant from the analytics service's remote configuration (an A/B
// test): the value "ab_remote_data" becomes the variant suffix of the set "remote_data".
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Kelvane::RemoteData {

class cRemoteAssetData;

class cGameAnalyticsHelper : public engine::Component {
public:
    // What the helper needs of the analytics service: whether its remote configuration has arrived
    // and one of its values by key. The analytics service fills these in when it comes up; until
    // then the configuration counts as not ready.
    struct RemoteConfigs {
        std::function<bool()> IsReady;
        std::function<std::string(const std::string& key, const std::string& defaultValue)> GetValueAsString;
    };
    static inline RemoteConfigs s_RemoteConfigs;

    static inline engine::Ref<cGameAnalyticsHelper> Instance;

    int ExecutionOrder() const override;
    void Awake() override;
    void Start() override;

    // False unless the remote configuration is ready and the asset set is known; then hands
    // "ab_remote_data" (empty by default) to the set as its variant suffix and returns true.
    bool RefreshABStatus();

    engine::Ref<cRemoteAssetData> m_RemoteAssetData;

    // Back to the state of a fresh process (tests).
    static void ResetStatics();
};

}  // namespace Kelvane::RemoteData
