/*
 * Turns gesture lines into tables of touches, back presses and actions keyed by frame, then
 * replays them. FromFile reads the text, Parse checks it line by line into Gestures, and the
 * constructor spreads each gesture over the frames it lasts. Poll looks up just the frame it is
 * given, so a frame number that is skipped is not made up for later. Action words sit in a
 * process-wide map and must be registered before Parse meets them.
 */
#include "platform/engine/ScriptedInput.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/engine/Application.h"
#include "platform/engine/Files.h"

namespace engine {

namespace {

bool ParseInt(const std::string& s, int& out) {
    // Nine digits reach 999999999, which fits a 32-bit int, so stoi cannot overflow and the
    // constructor can still add 2 to the frame.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::stoi(s);
    return true;
}

bool ParseUnit(const std::string& s, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(s, &used);
        // Comparing the length read refuses trailing text such as "0.5x". Text that is no number,
        // or is out of float's range, makes stof throw and also ends as false; `out` may have been
        // changed even then.
        return used == s.size() && std::isfinite(out) && out >= 0.f && out <= 1.f;
    } catch (const std::exception&) {
        return false;
    }
}

// Bytes outside printable ASCII as \xNN, so a binary file's bytes never reach the terminal raw.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte such as 0xe9 would be negative and print as more than two
        // hex digits.
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too (as \x5c), so a literal "\x41" in the text cannot be
        // mistaken for an escaped byte.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += c;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        out += escaped;
    }
    return out;
}

std::map<std::string, ScriptedInput::ActionReader>& Actions() {
    static std::map<std::string, ScriptedInput::ActionReader> actions;
    return actions;
}

// The registered action words, as ", or an action (a, b)", or nothing when there are none.
std::string ActionWords() {
    std::string words;
    for (const auto& [word, reader] : Actions()) words += (words.empty() ? "" : ", ") + word;
    return words.empty() ? words : " or an action (" + words + ")";
}

}  // namespace

bool ScriptedInput::RegisterAction(const std::string& word, ActionReader reader) {
    // The built-in words are refused because Parse tests them first and would never reach the
    // action. Thrown out of a static initialiser, this exception ends the program at start-up.
    if (word == "tap" || word == "swipe" || word == "back" || word.empty() || Actions().count(word))
        throw std::invalid_argument("the input word \"" + word + "\" is taken");
    Actions().emplace(word, std::move(reader));
    return true;
}

std::vector<ScriptedInput::Gesture> ScriptedInput::Parse(const std::string& text, const std::string& fileName) {
    std::vector<Gesture> gestures;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Throws on every call, so the code after a failed check can rely on it, for instance when
    // indexing `w`. It reads `number` by reference and so reports the line being parsed.
    auto fail = [&](const std::string& what) {
        throw ScriptError(Printable(fileName) + ":" + std::to_string(number) + ": " + Printable(what));
    };
    while (std::getline(in, line)) {
        ++number;
        // Cut before the split into words, so a line with just a comment counts as empty; it still
        // advances the line number.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        Gesture g;
        if (!ParseInt(w[0], g.frame)) fail("the frame \"" + w[0] + "\" is not a non-negative whole number");
        if (w.size() < 2) fail("a gesture (tap, swipe or back)" + ActionWords() + " must follow the frame");
        if (w[1] == "tap") {
            if (w.size() != 4) fail("tap takes X and Y");
            g.kind = Gesture::Kind::Tap;
            if (!ParseUnit(w[2], g.x) || !ParseUnit(w[3], g.y)) fail("tap coordinates must be numbers from 0 to 1");
        } else if (w[1] == "swipe") {
            if (w.size() != 3) fail("swipe takes one direction");
            g.kind = Gesture::Kind::Swipe;
            if (w[2] == "left") g.direction = {-1, 0};
            else if (w[2] == "right") g.direction = {1, 0};
            else if (w[2] == "up") g.direction = {0, 1};
            else if (w[2] == "down") g.direction = {0, -1};
            else fail("unknown swipe direction \"" + w[2] + "\" (left, right, up or down)");
        } else if (w[1] == "back") {
            if (w.size() != 2) fail("back takes no arguments");
            g.kind = Gesture::Kind::Back;
        } else if (const auto action = Actions().find(w[1]); action != Actions().end()) {
            g.kind = Gesture::Kind::Action;
            try {
                // The reader runs now, while the line number is known for an error message; the
                // function it returns waits for its frame.
                g.action = action->second(std::vector<std::string>(w.begin() + 2, w.end()));
            } catch (const std::invalid_argument& e) {
                fail(w[1] + ": " + e.what());
            }
            // An empty function would otherwise throw only when Poll calls it.
            if (!g.action) fail(w[1] + ": nothing to do");
        } else {
            fail("unknown gesture \"" + w[1] + "\" (tap, swipe or back)" + ActionWords());
        }
        gestures.push_back(g);
    }
    return gestures;
}

ScriptedInput ScriptedInput::FromFile(const std::string& path) {
    std::error_code ec;
    // With the error code overload a missing path gives false instead of throwing, and is then
    // reported by the read below.
    if (std::filesystem::is_directory(path, ec))
        throw ScriptError(Printable(path) + ":1: is a folder, not a gesture file");
    std::optional<std::string> text;
    try {
        text = Files::ReadText(path);
    } catch (const std::exception& e) {
        throw ScriptError(Printable(path) + ":1: cannot read the input file: " + Printable(e.what()));
    }
    if (!text) throw ScriptError(Printable(path) + ":1: cannot read the input file");
    return ScriptedInput(Parse(*text, path));
}

ScriptedInput::ScriptedInput(std::vector<Gesture> gestures) : m_gestureCount(gestures.size()) {
    // The screen size is taken once, here, so it must be final before construction; a later resize
    // does not move the touches.
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Each tap or swipe gets its own finger number, so gestures that overlap in time stay separate
    // touches.
    int finger = 0;
    for (const Gesture& g : gestures) {
        switch (g.kind) {
            case Gesture::Kind::Back: m_back[g.frame] = true; break;
            case Gesture::Kind::Action: m_actions[g.frame].push_back(g.action); break;
            case Gesture::Kind::Tap: {
                const Vector2 at{g.x * w, g.y * h};
                m_touches[g.frame].push_back({finger, at, {}, TouchPhase::Began});
                m_touches[g.frame + 1].push_back({finger, at, {}, TouchPhase::Ended});
                ++finger;
                break;
            }
            case Gesture::Kind::Swipe: {
                const Vector2 start{w * 0.5f, h * 0.5f};
                // An eighth of the screen per step: on a screen 800 wide, a swipe right goes
                // through x = 400, 500 and 600.
                const Vector2 step{g.direction.x * w * 0.125f, g.direction.y * h * 0.125f};
                m_touches[g.frame].push_back({finger, start, {}, TouchPhase::Began});
                m_touches[g.frame + 1].push_back({finger, start + step, step, TouchPhase::Moved});
                m_touches[g.frame + 2].push_back({finger, start + step * 2.f, step, TouchPhase::Ended});
                ++finger;
                break;
            }
        }
    }
}

void ScriptedInput::Poll(int frame) {
    auto t = m_touches.find(frame);
    auto b = m_back.find(frame);
    // Called with an empty list when nothing is scheduled, so that the frame gets its own, empty
    // input. Actions come after it, in file order.
    Input::SetFrame(t == m_touches.end() ? std::vector<Touch>{} : t->second, b != m_back.end());
    if (const auto a = m_actions.find(frame); a != m_actions.end())
        for (const auto& action : a->second) action();
}

}  // namespace engine
