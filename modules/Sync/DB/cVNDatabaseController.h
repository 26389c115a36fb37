// Stand-in: the cloud score sync's controller, answering its registration, which the save
// components look for, and counting the upload requests the social-player registry makes; it
// syncs nothing.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Varnel::Sync {

class cVNDatabaseController : public engine::Component {
public:
    static inline engine::Ref<cVNDatabaseController> m_Instance;

    void Awake() override { m_Instance = this; }

    static cVNDatabaseController* GetInstance() { return m_Instance.get(); }

    void RequestDataUpload() { ++m_UploadsRequested; }
    int m_UploadsRequested = 0;
};

}  // namespace Varnel::Sync
