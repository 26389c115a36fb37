// The in-run tutorial pop-ups: object generation sets the page up with the number of the pop-up to
// show once the player reaches its marker.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class cFTUEPopupScreen : public engine::Component {
public:
    // Shows the pop-up of that number.
    void Setup(std::int32_t popupNumber) { m_CurrentPopup = popupNumber; }
    std::int32_t CurrentPopup() const { return m_CurrentPopup; }
    // The gestures the pop-up waits for, handed over by the tap router.
    void TappedScreen(engine::Vector2 position) { m_LastGesture = {position, position}; }
    void SwipedScreen(engine::Vector2 start, engine::Vector2 end) { m_LastGesture = {start, end}; }

private:
    std::int32_t m_CurrentPopup = 0;
    std::pair<engine::Vector2, engine::Vector2> m_LastGesture;
};
