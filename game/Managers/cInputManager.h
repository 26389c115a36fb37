// Touch input of the game: turns the engine's tracked fingers into taps and swipes for one receiver
// (the running back), filters presses over the user interface and near the screen edges, lets other
// components block touches or the UI's event system by named bits, and latches typed text per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/Managers/IReceiveInput.h"
#include "game/Managers/InputStringLatch.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class EventSystem;
class UIInputModule;
class Selectable;
struct Finger;
}  // namespace engine

class cInputManager final : public engine::Component {
public:
    // Bit flags. Any of bits 0..15 blocks new touches; any of bits 0..7 and 16..23 switches the UI's
    // event system off.
    enum class InputBlocker : std::int32_t {
        None = 0,
        AdFramework = 1,
        Tutorial = 2,
        Purchasing = 4,
        InAppReview = 8,
        GameTouchInput = 256,
        TouchInputNextFrame = 512,
        GameEventSystem = 65536,
    };
    static constexpr std::int32_t kTouchBlockMask = 65535;
    static constexpr std::int32_t kEventSystemBlockMask = 16711935;

    enum class eSwipeDirection : std::int32_t { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2, NONE = 3 };

    // One touch slot.
    class cInputTouch {
    public:
        std::int32_t FingerID = -1;
        bool Pressed = false;
        bool Swiped = false;
        engine::Vector2 StartPosition;
        engine::Vector2 EndPosition;
    };

    static constexpr int kTouchSlots = 10;
    // The density at which receivers state their swipe threshold.
    static constexpr float kReferenceDpi = 212.f;

    // The receiver becomes the only one (receive true), or is dropped if it is the current one.
    void RegisterInputReceiver(IReceiveInput* receiver, bool receive);
    void SetInputBlockerActive(InputBlocker blockers, bool active);
    bool IsInputBlockerActive(InputBlocker blockers) const;
    bool IsInputBlocked() const;
    // Cancels every press, then resets the touch screen device.
    void ResetInput();
    // Restarts the UI's input module and event system, then ResetInput().
    void ResetAllInput();
    // A UI selectable was pressed: cancels every press when the receiver wants that.
    void CancellingSelectablePressed(engine::Selectable* selectable);
    bool IsPressed() const;
    void SetEventSystemEnabled(bool enabled);
    // The text typed during the previous frame.
    const std::u32string& m_InputString() const { return m_StringInput.Current; }

    float SwipeMinimumLength() const { return m_fSwipeMinimumLength; }
    std::int32_t InputBlockers() const { return m_InputBlockers; }
    // The receiver, or null (also once a receiver that is a component has been destroyed).
    IReceiveInput* InputReceiver() const;
    const std::vector<cInputTouch*>& PressedTouches() const { return m_Pressed; }

    eSwipeDirection m_SwipeDirection = eSwipeDirection::BOTH;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void FingerDown(const engine::Finger& finger);
    void FingerMove(const engine::Finger& finger);
    void FingerUp(const engine::Finger& finger);
    cInputTouch* PressedSlotOf(std::int32_t fingerId);
    bool SwipeTest(cInputTouch& touch) const;
    void CancelAllPresses();
    bool InDeadZone(engine::Vector2 position) const;
    void ApplyEventSystemBlock();
    float EffectiveDpi() const;

    std::vector<cInputTouch> m_TouchInputs;
    std::vector<cInputTouch*> m_Pressed;
    engine::Ref<engine::EventSystem> m_EventSystem;
    engine::Ref<engine::UIInputModule> m_InputModule;
    InputStringLatch m_StringInput;
    IReceiveInput* m_InputReceiver = nullptr;
    std::weak_ptr<void> m_ReceiverAlive;  // set when the receiver is an engine object
    bool m_bReceiverIsObject = false;
    float m_fSwipeMinimumLength = 0;
    std::int32_t m_InputBlockers = 0;

    engine::Subscription m_FingerDown, m_FingerMove, m_FingerUp;
};

constexpr cInputManager::InputBlocker operator|(cInputManager::InputBlocker a, cInputManager::InputBlocker b) {
    return static_cast<cInputManager::InputBlocker>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
