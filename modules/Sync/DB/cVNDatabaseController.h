// Stand-in: the cloud score sync's controller, answering its registration, which the save
// components look for, and the requests of the social network and the social-player registry,
// which it only notes; it syncs nothing.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Varnel::Sync {

class cVNDatabaseController : public engine::Component {
public:
    static inline engine::Ref<cVNDatabaseController> m_Instance;

    void Awake() override { m_Instance = this; }

    static cVNDatabaseController* GetInstance() { return m_Instance.get(); }

    // Never busy: there is no request under way.
    bool IsBusy() const { return false; }
    // Notes the account; the token is not kept.
    void RequestLogin(const std::string& userId, const std::string& accessToken);
    void RequestLogout() { m_LoggedInUserId.clear(); }
    void RequestDataUpload() { ++m_DataUploadsRequested; }
    void RefreshDataRequest(bool) { ++m_DataRefreshesRequested; }

    std::string m_LoggedInUserId;
    int m_DataUploadsRequested = 0;
    int m_DataRefreshesRequested = 0;
};

}  // namespace Varnel::Sync
