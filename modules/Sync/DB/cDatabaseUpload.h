// A control's hook for the cloud score sync: its action asks the game's social-player registry to
// have the local player's document uploaded.
#pragma once

#include "platform/engine/Component.h"

namespace Varnel::Sync {

class cDatabaseUpload : public engine::Component {
public:
    // Does nothing without a sync or when the registry is not the game's.
    void TriggerDatabaseUpload();
};

}  // namespace Varnel::Sync
