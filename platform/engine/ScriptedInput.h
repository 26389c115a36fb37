// The headless input source: a file of gestures, one a line, replayed at given frames.
//   FRAME tap X Y            X and Y in 0..1 screen units, origin bottom-left
//   FRAME swipe left|right|up|down
//   FRAME back
// '#' starts a comment. A tap is a touch that begins at FRAME and ends the frame after; a swipe
// begins at the screen's centre at FRAME, moves, and ends a quarter screen away two frames later.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Input.h"

namespace engine {

// A malformed gesture file; what() names the file, the line and the fault.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptedInput final : public InputSource {
public:
    struct Gesture {
        int frame = 0;
        enum class Kind { Tap, Swipe, Back } kind = Kind::Tap;
        float x = 0, y = 0;  // taps
        Vector2 direction;   // swipes: unit direction
    };

    // Throws ScriptError.
    static std::vector<Gesture> Parse(const std::string& text, const std::string& fileName);
    static ScriptedInput FromFile(const std::string& path);
    explicit ScriptedInput(std::vector<Gesture> gestures);

    void Poll(int frame) override;
    std::size_t gestureCount() const { return m_gestureCount; }

private:
    std::map<int, std::vector<Touch>> m_touches;
    std::map<int, bool> m_back;
    std::size_t m_gestureCount = 0;
};

}  // namespace engine
