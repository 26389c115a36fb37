// Stand-in: the locker game's manager as far as its video button needs it; no video is available,
// so an attempt is logged and the locker stays as it is.
#pragma once

#include "platform/engine/Component.h"

class cLockerManager : public engine::Component {
public:
    void Awake() override;
    void AttemptToWatchVideo();
};
