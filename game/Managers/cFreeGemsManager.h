// Stand-in: answers whether the offer of free gems for a rewarded video is due, by the completed
// runs that the run statistics count down; it makes no offer itself.
#pragma once

#include "platform/engine/Component.h"

class cFreeGemsManager : public engine::Component {
public:
    void Awake() override;

    // The offer is due: no runs are left before it (the run statistics count them down).
    bool CanShowFreeGemsPopup() const;
    // The player turned the offer down; the offer keeps no state yet, so nothing changes.
    void OfferDeclined() {}
};
