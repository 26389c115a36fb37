// Stand-in: the cloud score sync's controller, answering only its registration, which the save
// components look for; it syncs nothing.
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
