// Routes the taps and swipes made on the field to the pages that take them: the title (start the run,
// or open the free gift when the tap lands on the gift box), the continue page and the in-run tutorial
// pop-up. Taps do not come from a page's canvas but from the running back's events, so one router sits
// under the content of each page it serves and acts only while that page is up.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/UI/cPage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class RectTransform;
}

class cTapToPlay : public engine::Component {
public:
    // Handlers of the running back's tap and swipe events: the gesture waits for the next frame.
    void TouchFingerUp(engine::Vector2 position);
    void TouchFingerSwipe(engine::Vector2 start, engine::Vector2 end);

    // Restarts the input delay.
    void OnEnable() override;
    // Leaves the running back's events.
    void OnDisable() override;
    // Subscribes once the running back exists, then hands a waiting gesture to the served pages,
    // unless a page is moving (the gesture waits) or the input delay runs (it is dropped).
    void Update() override;

    // Set on the object: the pages served.
    std::vector<cPage::ePage> m_Pages;
    // The served pages' button rectangles.
    std::vector<engine::Ref<engine::RectTransform>> m_Buttons;
    // Set on the object: seconds after enabling during which taps and swipes are dropped.
    float m_fInputDelayTime = 0;
    float m_fDelayTimer = 0;
    engine::Vector2 m_InputStart, m_InputEnd;
    engine::Vector2 m_TouchStart, m_TouchEnd;
    bool m_HaveTouch = false;
    bool m_HaveSwipe = false;
    std::int32_t m_nPageCount = 0;
    bool touchRegistered = false;

private:
    void TappedTitle();

    engine::Subscription m_Tap;
    engine::Subscription m_Swipe;
};
