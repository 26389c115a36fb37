/*
 * Turns finger events into tap and swipe calls on a single registered receiver. A finger that
 * passes the filters in FingerDown takes one of a set number of slots, and its moves and release
 * are matched to that slot by finger index until it is released or cancelled. Blocker bits stop
 * new touches, switch the UI's event system off, or both, and setting a touch-blocking bit also
 * cancels the presses in progress. Update drops the bits that expire by themselves. Awake must run
 * before touches arrive, since it creates the slots and connects the handlers.
 */
#include "game/Managers/cInputManager.h"

#include <algorithm>
#include <cmath>

#include "framework/Runtime/Main.h"
#include "framework/Runtime/PlatformUtils.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TrackedFingers.h"
#include "platform/engine/UIInputModule.h"

namespace {
constexpr std::int32_t Bits(cInputManager::InputBlocker b) { return static_cast<std::int32_t>(b); }
}  // namespace

void cInputManager::Awake() {
    m_EventSystem = gameObject().GetComponent<engine::EventSystem>();
    m_InputModule = gameObject().GetComponent<engine::UIInputModule>();
    engine::TrackedFingers::Enable();
    m_FingerDown = engine::TrackedFingers::onFingerDown.Connect([this](const engine::Finger& f) { FingerDown(f); });
    m_FingerMove = engine::TrackedFingers::onFingerMove.Connect([this](const engine::Finger& f) { FingerMove(f); });
    m_FingerUp = engine::TrackedFingers::onFingerUp.Connect([this](const engine::Finger& f) { FingerUp(f); });
    if (m_InputModule) m_InputModule->SetPointerBehavior(engine::UIPointerBehavior::SingleMouseOrPenButMultiTouch);
    // m_Pressed stores pointers into this vector, so it must not be resized or reassigned while a
    // finger is down.
    m_TouchInputs.assign(kTouchSlots, cInputTouch{});
    m_Pressed.reserve(kTouchSlots);
    Main::InputManager = this;
}

void cInputManager::OnEnable() { ResetInput(); }

IReceiveInput* cInputManager::InputReceiver() const {
    // An empty token also reads as expired, so the flag is needed to tell a destroyed engine
    // object from a receiver that never had a token.
    if (m_bReceiverIsObject && m_ReceiverAlive.expired()) return nullptr;
    return m_InputReceiver;
}

void cInputManager::RegisterInputReceiver(IReceiveInput* receiver, bool receive) {
    if (!receive) {
        // A request to drop a receiver that is no longer current is ignored, so a late call from
        // an old receiver cannot remove its successor.
        if (receiver == m_InputReceiver) {
            m_InputReceiver = nullptr;
            m_bReceiverIsObject = false;
            m_ReceiverAlive.reset();
        }
        return;
    }
    m_InputReceiver = receiver;
    // The cast of a null receiver gives null, so registering null clears the liveness data and
    // leaves the swipe threshold as it was.
    const auto* object = dynamic_cast<const engine::Object*>(receiver);
    m_bReceiverIsObject = object != nullptr;
    m_ReceiverAlive = object ? object->AliveToken() : std::weak_ptr<void>{};
    // A receiver asking for 50 gets 50 pixels at 212 dpi and 100 pixels at 424 dpi. The value is
    // worked out only at registration, so a receiver whose minimum changes has to register again.
    if (receiver) m_fSwipeMinimumLength = receiver->GetMinimumSwipeLength() * (EffectiveDpi() / kReferenceDpi);
}

float cInputManager::EffectiveDpi() const {
    // The density comes from the Android window; a platform that cannot answer falls back to the
    // screen's own density rather than leaving the receiver unregistered.
    try {
        return Kelvane::Base::Runtime::PlatformUtils::EffectiveDPI();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[InputManager] effective DPI unavailable, using the screen's: ") + e.what(),
                             this);
        return engine::Screen::dpi();
    }
}

void cInputManager::SetInputBlockerActive(InputBlocker blockers, bool active) {
    const std::int32_t bits = Bits(blockers);
    if (active) {
        m_InputBlockers |= bits;
        // Tests all active bits, not just the new ones: while a touch blocker is set, activating
        // an event system bit resets the input again.
        if (m_InputBlockers & kTouchBlockMask) ResetInput();
    } else {
        m_InputBlockers &= ~bits;
        if (blockers == InputBlocker::AdFramework) ResetInput();
    }
    ApplyEventSystemBlock();
}

// GameTouchInput (256) lies outside this mask, so the UI keeps working while game touches are
// blocked; Tutorial (2) lies in both masks and stops both.
void cInputManager::ApplyEventSystemBlock() { SetEventSystemEnabled((m_InputBlockers & kEventSystemBlockMask) == 0); }

bool cInputManager::IsInputBlockerActive(InputBlocker blockers) const {
    return (m_InputBlockers & Bits(blockers)) != 0;
}

bool cInputManager::IsInputBlocked() const { return m_InputBlockers != 0; }

void cInputManager::ResetInput() {
    // Presses are cancelled before the device reset, so the receiver gets its cancel calls while
    // the slots still hold the finger ids and last positions.
    CancelAllPresses();
    engine::TrackedFingers::ResetDevice();
}

void cInputManager::ResetAllInput() {
    if (m_InputModule) {
        m_InputModule->SetEnabled(false);
        m_InputModule->SetEnabled(true);
    }
    if (m_EventSystem) {
        m_EventSystem->SetEnabled(false);
        m_EventSystem->SetEnabled(true);
    }
    ResetInput();
}

void cInputManager::CancellingSelectablePressed(engine::Selectable* /*selectable*/) {
    if (IReceiveInput* receiver = InputReceiver(); receiver && receiver->UICancelsTouch()) CancelAllPresses();
}

bool cInputManager::IsPressed() const {
    return std::any_of(m_TouchInputs.begin(), m_TouchInputs.end(), [](const cInputTouch& t) { return t.Pressed; });
}

void cInputManager::SetEventSystemEnabled(bool enabled) {
    if (m_EventSystem) m_EventSystem->SetEnabled(enabled);
    if (m_InputModule) m_InputModule->SetEnabled(enabled);
}

bool cInputManager::InDeadZone(engine::Vector2 p) const {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // Integer division comes first: on a 1080 by 1920 screen the bands are 120 pixels at top and
    // bottom and 16 at the sides. A press at y 119 or y 1800 is rejected, one at y 120 or y 1799
    // is accepted.
    const float h = static_cast<float>(height / 16);
    const float w = static_cast<float>(width / 64);
    return p.y < h || (static_cast<float>(height) - p.y) <= h || p.x < w || (static_cast<float>(width) - p.x) <= w;
}

void cInputManager::FingerDown(const engine::Finger& finger) {
    IReceiveInput* receiver = InputReceiver();
    // The filters here apply only to new presses. A finger turned away gets no slot, so its later
    // moves and release are ignored too, even if it slides out of the area that rejected it.
    if (!receiver || (m_InputBlockers & kTouchBlockMask)) return;
    if (!receiver->AllowMultitouch() && IsPressed()) return;
    const std::int32_t required = receiver->GetRequiredFingerIndex();
    // A required index of -1 accepts any finger.
    if (required != -1 && required != finger.index) return;
    if (engine::EventSystem::IsPointerOverSelectable(finger.screenPosition)) return;
    if (InDeadZone(finger.screenPosition)) return;
    auto free =
        std::find_if(m_TouchInputs.begin(), m_TouchInputs.end(), [](const cInputTouch& t) { return !t.Pressed; });
    if (free == m_TouchInputs.end()) return;
    // Both positions start equal, so the swipe length starts at zero and a cancel before the first
    // move reports the point of the press.
    free->StartPosition = free->EndPosition = finger.screenPosition;
    free->FingerID = finger.index;
    free->Pressed = true;
    free->Swiped = false;
    m_Pressed.push_back(&*free);
    // UI presses are cancelled before the receiver hears of the tap.
    if (receiver->TouchCancelsUI() && Main::UIManager) Main::UIManager->CancelOtherSelectables(nullptr);
    receiver->ProcessTapDown(free->FingerID, free->StartPosition);
}

cInputManager::cInputTouch* cInputManager::PressedSlotOf(std::int32_t fingerId) {
    for (cInputTouch& t : m_TouchInputs)
        if (t.FingerID == fingerId) return t.Pressed ? &t : nullptr;
    return nullptr;
}

bool cInputManager::SwipeTest(cInputTouch& touch) const {
    // The Swiped flag limits a press to one swipe, however far the finger travels afterwards.
    if (touch.Swiped) return false;
    float length = 0;
    switch (m_SwipeDirection) {
        // A move of 30 across and 40 up measures 50 for BOTH, 40 for VERTICAL and 30 for
        // HORIZONTAL. A length equal to the threshold already counts.
        case eSwipeDirection::BOTH: length = (touch.EndPosition - touch.StartPosition).magnitude(); break;
        case eSwipeDirection::VERTICAL: length = std::abs(touch.EndPosition.y - touch.StartPosition.y); break;
        case eSwipeDirection::HORIZONTAL: length = std::abs(touch.EndPosition.x - touch.StartPosition.x); break;
        case eSwipeDirection::NONE: return false;
    }
    if (length < m_fSwipeMinimumLength) return false;
    touch.Swiped = true;
    return true;
}

void cInputManager::FingerMove(const engine::Finger& finger) {
    cInputTouch* touch = PressedSlotOf(finger.index);
    if (!touch) return;
    touch->EndPosition = finger.screenPosition;
    IReceiveInput* receiver = InputReceiver();
    // The test runs even without a receiver, so the swipe is used up and a receiver registered
    // during the same press does not get it late.
    if (SwipeTest(*touch) && receiver)
        receiver->ProcessSwipe(touch->FingerID, touch->StartPosition, touch->EndPosition);
    // The receiver is looked up again because ProcessSwipe may have unregistered or destroyed it.
    if ((receiver = InputReceiver())) receiver->ProcessTapStay(touch->FingerID, touch->EndPosition);
}

void cInputManager::FingerUp(const engine::Finger& finger) {
    cInputTouch* touch = PressedSlotOf(finger.index);
    if (!touch) return;
    touch->EndPosition = finger.screenPosition;
    // Cleared before the callbacks, so IsPressed() called from one of them no longer counts this
    // finger. The id is cleared after them because they still need it.
    touch->Pressed = false;
    IReceiveInput* receiver = InputReceiver();
    // A quick flick whose last stretch arrives only with the release is still reported as a swipe,
    // ahead of the tap up.
    if (SwipeTest(*touch) && receiver)
        receiver->ProcessSwipe(touch->FingerID, touch->StartPosition, touch->EndPosition);
    if ((receiver = InputReceiver())) receiver->ProcessTapUp(touch->FingerID, touch->StartPosition, touch->EndPosition);
    touch->Swiped = false;
    touch->FingerID = -1;
    std::erase(m_Pressed, touch);
}

void cInputManager::CancelAllPresses() {
    // Walks a copy, since a callback that changes the list of presses would otherwise invalidate
    // the loop.
    const auto pressed = m_Pressed;
    for (cInputTouch* touch : pressed) {
        // Looked up for each touch because a cancel callback may drop the receiver; the slots are
        // freed even when there is none.
        if (IReceiveInput* receiver = InputReceiver()) receiver->ProcessTapCancel(touch->FingerID, touch->EndPosition);
        touch->Pressed = false;
        touch->Swiped = false;
        touch->FingerID = -1;
    }
    m_Pressed.clear();
}

void cInputManager::Update() {
    // Runs before the early return, so typed text is latched whatever blockers are set.
    m_StringInput.Update();
    if (m_InputBlockers == 0) return;
    if ((m_InputBlockers & Bits(InputBlocker::AdFramework)) &&
        !(Main::AdFrameworkManager && Main::AdFrameworkManager->IsActive(false)))
        m_InputBlockers &= ~Bits(InputBlocker::AdFramework);
    // This bit lasts only until the next Update, whoever set it.
    m_InputBlockers &= ~Bits(InputBlocker::TouchInputNextFrame);
    // Needed because the bits above were cleared directly; once no bits are left, the early return
    // would skip this step in later frames.
    if ((m_InputBlockers & kEventSystemBlockMask) == 0) SetEventSystemEnabled(true);
}
