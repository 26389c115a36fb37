/*
 * Queues window events per finger and plays them out one phase per Poll. The pointer methods
 * append to the queues in m_fingers, and key gestures use those same methods under ids of their
 * own. Poll takes from each queue, hands the touches and back key to Input::SetFrame, then passes
 * on focus and typed text. Nothing here locks, so events and Poll belong on one thread.
 */
#include "app/desktop/DesktopInput.h"

#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Keyboard.h"

namespace app::desktop {

using engine::TouchPhase;
using engine::Vector2;

namespace {

// Key gestures use fingers of their own, clear of mouse and touch-screen pointers.
constexpr int kFirstGestureFinger = 100;
// Ids run from 100 to 115 and then repeat. A repeated id whose gesture is unfinished simply queues
// behind it.
constexpr int kGestureFingers = 16;

// Malformed bytes are skipped.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text.c_str()); *p;) {
        // The lead byte's top bits tell how many bytes follow: 0xC3 >> 5 is 6, so one does. A
        // stray continuation byte gives -1 and is passed over alone.
        int extra = *p < 0x80 ? 0 : (*p >> 5) == 6 ? 1 : (*p >> 4) == 14 ? 2 : (*p >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            ++p;
            continue;
        }
        // Keeps the lead byte's payload bits. For the bytes C3 A9 that is 0x03, and the loop makes
        // it (0x03 << 6) | 0x29 = 0xE9.
        char32_t c = extra == 0 ? *p : *p & (0x3f >> extra);
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++p) {
            // The closing zero fails this test too, so a sequence cut short cannot run past the
            // end. p stays on the failing byte, which is then tried as a lead byte.
            if ((*p & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (*p & 0x3f);
        }
        if (ok) out.push_back(c);
    }
    return out;
}

Vector2 ScreenCentre() {
    return {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f};
}

}  // namespace

void DesktopInput::PointerDown(int pointer, Vector2 position) {
    // Only a press creates a finger; moves and releases look one up, so a mouse hovering with no
    // button down adds nothing.
    m_fingers[pointer].pending.push_back({TouchPhase::Began, position});
}

void DesktopInput::PointerMove(int pointer, Vector2 position) {
    const auto it = m_fingers.find(pointer);
    if (it == m_fingers.end()) return;
    it->second.pending.push_back({TouchPhase::Moved, position});
}

void DesktopInput::PointerUp(int pointer, Vector2 position) {
    const auto it = m_fingers.find(pointer);
    if (it == m_fingers.end()) return;
    it->second.pending.push_back({TouchPhase::Ended, position});
}

void DesktopInput::CancelAll() {
    for (auto& [id, finger] : m_fingers) {
        // The newest queued position is ahead of finger.position, which changes only in Poll. The
        // cancel goes last, so phases already queued still play first.
        const Vector2 last = finger.pending.empty() ? finger.position : finger.pending.back().position;
        finger.pending.push_back({TouchPhase::Canceled, last});
    }
}

int DesktopInput::NextGestureFinger() {
    const int id = kFirstGestureFinger + m_nextGestureFinger;
    m_nextGestureFinger = (m_nextGestureFinger + 1) % kGestureFingers;
    return id;
}

void DesktopInput::Swipe(Vector2 direction) {
    const Vector2 start = ScreenCentre();
    // An eighth of the screen per step: at a width of 1080 the swipe to the right starts at 540,
    // moves to 675 and ends at 810. Its three phases take three polls.
    const Vector2 step{direction.x * start.x * 0.25f, direction.y * start.y * 0.25f};
    const int finger = NextGestureFinger();
    PointerDown(finger, start);
    PointerMove(finger, start + step);
    PointerUp(finger, start + step * 2.f);
}

void DesktopInput::TapCentre() {
    const int finger = NextGestureFinger();
    PointerDown(finger, ScreenCentre());
    PointerUp(finger, ScreenCentre());
}

void DesktopInput::Back() { m_back = true; }

void DesktopInput::TypeText(const std::string& utf8) { m_typed += DecodeUtf8(utf8); }

void DesktopInput::SetFocused(bool focused) { m_focused = focused; }

void DesktopInput::Poll(int) {
    std::vector<engine::Touch> touches;
    for (auto it = m_fingers.begin(); it != m_fingers.end();) {
        const int id = it->first;
        Finger& f = it->second;
        const Vector2 before = f.position;
        TouchPhase phase = TouchPhase::Stationary;
        if (!f.pending.empty()) {
            const Pending next = f.pending.front();
            f.pending.pop_front();
            phase = next.phase;
            f.position = next.position;
            // Moves that arrived together count as one.
            while (phase == TouchPhase::Moved && !f.pending.empty() && f.pending.front().phase == TouchPhase::Moved) {
                f.position = f.pending.front().position;
                f.pending.pop_front();
            }
            if (phase == TouchPhase::Began) f.down = true;
        }
        if (!f.down) {
            // Ups and moves of a finger that never began (or was cancelled) are dropped.
            it = f.pending.empty() ? m_fingers.erase(it) : std::next(it);
            continue;
        }
        // A touch that begins reports no movement, since the position before it is not part of
        // this touch.
        touches.push_back({id, f.position, phase == TouchPhase::Began ? Vector2{} : f.position - before, phase});
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            f.down = false;
            // A queue that still holds entries, such as a second quick click, keeps the finger for
            // the next Poll to begin again.
            if (f.pending.empty()) {
                it = m_fingers.erase(it);
                continue;
            }
        }
        ++it;
    }
    engine::Input::SetFrame(std::move(touches), m_back);
    m_back = false;
    // Set only if SetFocused was called since the last poll; of several calls the latest counts.
    if (m_focused) engine::Keyboard::SetApplicationFocused(*m_focused);
    m_focused.reset();
    if (!m_typed.empty())
        if (engine::Keyboard* keyboard = engine::Keyboard::current()) keyboard->SendText(m_typed);
    // Cleared even without a current keyboard, so text typed then is dropped and does not turn up
    // later.
    m_typed.clear();
}

}  // namespace app::desktop
