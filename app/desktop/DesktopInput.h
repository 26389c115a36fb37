// The desktop's input source: mouse buttons, touch screens and keys, turned into the engine's
// touches and back key. Pointers (the mouse is pointer 0) become fingers; the arrow keys play a
// swipe from the screen's centre and Space a tap at the centre, shaped as the scripted gestures are.
// A finger changes phase at most once per frame, so a click shorter than a frame still reads as a
// touch that begins in one frame and ends in the next. Typed text and the window's focus reach the
// current engine::Keyboard at the same input step.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/Input.h"

namespace app::desktop {

class DesktopInput final : public engine::InputSource {
public:
    static constexpr int kMousePointer = 0;

    // Positions in the engine's screen pixels (origin bottom-left).
    void PointerDown(int pointer, engine::Vector2 position);
    void PointerMove(int pointer, engine::Vector2 position);
    void PointerUp(int pointer, engine::Vector2 position);
    // Every finger down ends as cancelled (the window lost focus).
    void CancelAll();
    void Swipe(engine::Vector2 direction);
    void TapCentre();
    void Back();
    // UTF-8, as the window hands it over.
    void TypeText(const std::string& utf8);
    void SetFocused(bool focused);

    void Poll(int frame) override;

private:
    struct Pending {
        engine::TouchPhase phase;
        engine::Vector2 position;
    };
    struct Finger {
        bool down = false;
        engine::Vector2 position;
        std::deque<Pending> pending;
    };

    int NextGestureFinger();

    std::map<int, Finger> m_fingers;
    bool m_back = false;
    std::u32string m_typed;
    std::optional<bool> m_focused;
    int m_nextGestureFinger = 0;
};

}  // namespace app::desktop
