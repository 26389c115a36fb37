// Stand-in: the tap router for the title and tutorial pages. Taps and swipes on the field come from
// the running back's events; on the title a tap on the field starts the next run (a tap on the gift
// box opens the free gift); on the tutorial page they go to the pop-up. The continue page gets no
// taps.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/UI/cPage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

class cTapToPlay : public engine::Component {
public:
    void TouchFingerUp(engine::Vector2 position);
    void TouchFingerSwipe(engine::Vector2 start, engine::Vector2 end);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Set on the object: the pages served.
    std::vector<cPage::ePage> m_Pages;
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
