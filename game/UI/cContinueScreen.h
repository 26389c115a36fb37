// The continue offer after a tackle: the player pays gems or watches a video to run on. The tap
// router hands it the taps on the field while it is served.
#pragma once

#include "platform/engine/Component.h"

class cContinueScreen : public engine::Component {
public:
    // A tap on the field while the offer is up.
    void TappedScreen() { ++m_nTaps; }
    int TapCount() const { return m_nTaps; }

private:
    int m_nTaps = 0;
};
