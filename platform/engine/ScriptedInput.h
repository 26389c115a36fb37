// The headless input source: a file of gestures, one a line, replayed at given frames.
//   FRAME tap X Y            X and Y in 0..1 screen units, origin bottom-left
//   FRAME swipe left|right|up|down
//   FRAME back
//   FRAME WORD ARGS...       an action line of a word the game registered (RegisterAction)
// '#' starts a comment. A tap is a touch that begins at FRAME and ends the frame after; a swipe
// begins at the screen's centre at FRAME, moves, and ends a quarter screen away two frames later.
#pragma once

#include <functional>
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
        enum class Kind { Tap, Swipe, Back, Action } kind = Kind::Tap;
        float x = 0, y = 0;  // taps
        Vector2 direction;   // swipes: unit direction
        std::function<void()> action;  // action lines: run in the input step of the frame
    };

    // An action line's reader: takes the words after the action's word and returns what to run at
    // the line's frame; throws std::invalid_argument, whose message tells the fault, for bad words.
    using ActionReader = std::function<std::function<void()>(const std::vector<std::string>& args)>;
    // Registers an action word for every file read afterwards (game code does it from a static
    // initialiser); a word of a gesture, or one registered before, is refused with
    // std::invalid_argument. Returns true so that it can initialise a static.
    static bool RegisterAction(const std::string& word, ActionReader reader);

    // Throws ScriptError.
    static std::vector<Gesture> Parse(const std::string& text, const std::string& fileName);
    static ScriptedInput FromFile(const std::string& path);
    explicit ScriptedInput(std::vector<Gesture> gestures);

    void Poll(int frame) override;
    std::size_t gestureCount() const { return m_gestureCount; }

private:
    std::map<int, std::vector<Touch>> m_touches;
    std::map<int, bool> m_back;
    std::map<int, std::vector<std::function<void()>>> m_actions;
    std::size_t m_gestureCount = 0;
};

}  // namespace engine
