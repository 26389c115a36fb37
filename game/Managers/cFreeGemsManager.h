// Free gems: paces the offer of gems for a rewarded video by the number of completed runs.
#pragma once

#include "platform/engine/Component.h"

class cFreeGemsManager : public engine::Component {
public:
    void Awake() override;

    // The offer is due: no runs are left before it (the run statistics count them down).
    bool CanShowFreeGemsPopup() const;
};
