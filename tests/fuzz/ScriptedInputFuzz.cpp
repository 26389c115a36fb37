// Feeds arbitrary bytes to the reader of a headless gesture file, then replays what it accepted.
// A malformed file may only be refused with ScriptError; the gestures it accepts, written out again
// in the file's own form, read back to the same gestures.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/ScriptedInput.h"

using engine::ScriptedInput;
using Gesture = ScriptedInput::Gesture;

namespace {

std::string Written(const std::vector<Gesture>& gestures) {
    std::string text;
    char line[96];
    for (const Gesture& g : gestures) {
        switch (g.kind) {
            case Gesture::Kind::Tap: std::snprintf(line, sizeof line, "%d tap %.9g %.9g\n", g.frame, g.x, g.y); break;
            case Gesture::Kind::Back: std::snprintf(line, sizeof line, "%d back\n", g.frame); break;
            // No action word is registered here, so the reader never accepts an action line.
            case Gesture::Kind::Action: std::abort();
            case Gesture::Kind::Swipe: {
                const char* direction = g.direction.x < 0   ? "left"
                                        : g.direction.x > 0 ? "right"
                                        : g.direction.y > 0 ? "up"
                                                            : "down";
                std::snprintf(line, sizeof line, "%d swipe %s\n", g.frame, direction);
                break;
            }
        }
        text += line;
    }
    return text;
}

bool Same(const std::vector<Gesture>& a, const std::vector<Gesture>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].frame != b[i].frame || a[i].kind != b[i].kind || a[i].x != b[i].x || a[i].y != b[i].y ||
            a[i].direction.x != b[i].direction.x || a[i].direction.y != b[i].direction.y)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<Gesture> gestures;
    try {
        gestures = ScriptedInput::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    } catch (const engine::ScriptError&) {
        return 0;
    }
    try {
        if (!Same(ScriptedInput::Parse(Written(gestures), "written.txt"), gestures)) std::abort();
    } catch (const engine::ScriptError&) {
        std::abort();
    }

    ScriptedInput input(gestures);
    if (input.gestureCount() != gestures.size()) std::abort();
    for (const Gesture& g : gestures)
        for (int frame = g.frame; frame <= g.frame + 2; ++frame) input.Poll(frame);
    return 0;
}
