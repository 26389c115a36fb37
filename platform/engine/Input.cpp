/*
 * Holds one frame's touches and back key in shared static state, which SetFrame replaces as a
 * whole and the registered reset clears.
 */
#include "platform/engine/Input.h"

#include "platform/engine/StaticReset.h"

namespace engine {

namespace {
std::vector<Touch> g_touches;
bool g_back = false;
const bool g_reset = StaticReset::Register([] { Input::Clear(); });
}  // namespace

int Input::touchCount() { return static_cast<int>(g_touches.size()); }
// An index out of range throws std::out_of_range, so check touchCount() first.
const Touch& Input::GetTouch(int index) { return g_touches.at(index); }
const std::vector<Touch>& Input::touches() { return g_touches; }
bool Input::backKeyDown() { return g_back; }
void Input::SetFrame(std::vector<Touch> touches, bool backKeyDown) {
    g_touches = std::move(touches);
    g_back = backKeyDown;
}
void Input::Clear() {
    g_touches.clear();
    g_back = false;
}

}  // namespace engine
