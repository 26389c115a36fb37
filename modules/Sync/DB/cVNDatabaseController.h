// The cloud score sync's controller. So far only its registration, which the save components look
// for; the sync itself comes with its own issue.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Varnel::Sync {

class cVNDatabaseController : public engine::Component {
public:
    static inline engine::Ref<cVNDatabaseController> m_Instance;

    void Awake() override { m_Instance = this; }

    static cVNDatabaseController* GetInstance() { return m_Instance.get(); }
};

}  // namespace Varnel::Sync
