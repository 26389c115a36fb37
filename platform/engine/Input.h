// Touch input and the back key, as the current frame sees them. An input source (a scripted file
// headless, the mouse and touch screen on the desktop) fills them at the input step of each frame.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Called once per frame, at the input step, with the frame's number; fills Input.
    virtual void Poll(int frame) = 0;
};

class Input {
public:
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    // True in the frame in which the back key (Escape) went down.
    static bool backKeyDown();

    // Written by input sources.
    static void SetFrame(std::vector<Touch> touches, bool backKeyDown);
    static void Clear();
};

}  // namespace engine
