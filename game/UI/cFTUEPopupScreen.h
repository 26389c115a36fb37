// Stand-in: the in-run tutorial pop-ups, of which only the well-done pop-up acts: it ends the
// tutorial and hands the player the controls; the freezing pop-ups do nothing. Object generation
// sets the page up with the number of the pop-up to show once the player reaches its marker.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class cFTUEPopupScreen : public engine::Component {
public:
    // Shows the pop-up of that number.
    void Setup(std::int32_t popupNumber);
    std::int32_t CurrentPopup() const { return m_CurrentPopup; }
    // A tap and a swipe on the field while the pop-up page is up; no pop-up waits for one yet.
    void TappedScreen(engine::Vector2) {}
    void SwipedScreen(engine::Vector2, engine::Vector2) {}

    // The last pop-up of the tutorial.
    static constexpr std::int32_t WELL_DONE = 18;

    // Registers with the game manager.
    void Awake() override;

private:
    std::int32_t m_CurrentPopup = 0;
};
