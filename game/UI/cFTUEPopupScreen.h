// The in-run tutorial pop-ups: object generation sets the page up with the number of the pop-up to
// show once the player reaches its marker.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class cFTUEPopupScreen : public engine::Component {
public:
    // Shows the pop-up of that number.
    void Setup(std::int32_t popupNumber) { m_CurrentPopup = popupNumber; }
    std::int32_t CurrentPopup() const { return m_CurrentPopup; }

private:
    std::int32_t m_CurrentPopup = 0;
};
