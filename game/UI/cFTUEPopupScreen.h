// The in-run tutorial pop-ups: object generation sets the page up with a pop-up's number when the
// player reaches its marker; every pop-up but the well-done one freezes the run (time scale 0, the
// running back disabled) until the player makes the gesture it asks for, which the page's tap
// router hands over and which then moves the player as it would have in the run.
#pragma once

#include <cstdint>

#include "modules/UI/IAwake.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class cFTUEPopupScreen : public engine::Component, public IAwake {
public:
    enum class ePopups : std::int32_t {
        NONE = 0,
        D1_TAP_RIGHT = 1,
        D1_SPIN_RIGHT = 2,
        D1_TAP_LEFT = 3,
        D1_SPIN_LEFT = 4,
        D1_SWIPE_UP = 5,
        WELL_DONE = 18,
        HOWTOPLAY = 20,
        KNOCKOUT = 21,
    };
    // The pop-up's name as the tutorial's analytics event carries it ("D1_TAP_RIGHT"); "UNKNOWN" else.
    static const char* PopupName(ePopups popup);

    // Shows the pop-up of that number and, unless it is the well-done pop-up, freezes the run.
    void Setup(std::int32_t popupNumber);
    // Gestures in screen pixels; both are ignored before m_fInputDelayTime (real time).
    void TappedScreen(engine::Vector2 position);
    void SwipedScreen(engine::Vector2 start, engine::Vector2 end);

    ePopups CurrentPopup() const { return m_CurrentPopup; }
    // Lets the run go on: time scale 1 and the running back enabled.
    static void Unfreeze();

    ePopups m_CurrentPopup = ePopups::NONE;
    engine::Ref<engine::GameObject> m_TintFullscreen;
    engine::Ref<engine::GameObject> m_TintRight;
    engine::Ref<engine::GameObject> m_TintLeft;
    engine::Ref<engine::GameObject> m_SwipeUp;
    engine::Ref<engine::GameObject> m_WellDonePopup;
    engine::Ref<engine::GameObject> m_HowToPlayPopup;
    engine::Ref<engine::GameObject> m_KnockoutPopup;
    engine::Ref<engine::GameObject> m_EndPopup;
    // Kept with the scene object; nothing reads them.
    engine::Ref<engine::GameObject> m_DrillCompleteButton;
    engine::Ref<engine::GameObject> m_TrainingCompleteButton;
    float m_fScreenCentreX = 0;
    float m_fDisableTimer = 0;
    float m_fInputDelayTime = 0;

    // IAwake: registers with the game manager, hides every element, takes the screen's centre.
    void OnAwake() override;
    void Update() override;
    void OnDisable() override;

private:
    void HideAll();
    // Hides the elements and the page, and lets the run go on.
    void Close();
    void Freeze();
};
