// Stand-in: answers whether the offer of free gems for a rewarded video is due, by the completed
// runs that the run statistics count down, and pays a watched video's reward; it makes no offer
// itself and keeps no pacing.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class cFreeGemsManager : public engine::Component {
public:
    void Awake() override;

    // The offer is due: no runs are left before it (the run statistics count them down).
    bool CanShowFreeGemsPopup() const;
    // The player turned the offer down; the offer keeps no state yet, so nothing changes.
    void OfferDeclined() {}
    // The offer's video was watched: its reward is paid in gems.
    void WatchedVideo(std::int32_t reward);
};
