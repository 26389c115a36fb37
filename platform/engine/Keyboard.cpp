/*
 * Keeps the current keyboard and the focus flag as shared static state; the registered reset drops
 * the keyboard and sets focus back to true.
 */
#include "platform/engine/Keyboard.h"

#include "platform/engine/StaticReset.h"

namespace engine {

namespace {
std::shared_ptr<Keyboard> g_current;
bool g_focused = true;
const bool g_reset = StaticReset::Register([] {
    g_current.reset();
    g_focused = true;
});
}  // namespace

Keyboard* Keyboard::current() { return g_current.get(); }
void Keyboard::SetCurrent(std::shared_ptr<Keyboard> keyboard) { g_current = std::move(keyboard); }
bool Keyboard::applicationFocused() { return g_focused; }
void Keyboard::SetApplicationFocused(bool focused) { g_focused = focused; }

void Keyboard::SendText(const std::u32string& text) {
    // Listeners get one call per code point, in text order.
    for (char32_t c : text) onTextInput.Raise(c);
}

}  // namespace engine
