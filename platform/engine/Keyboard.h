// The current keyboard: typed characters reach its listeners. The input backend sends text and
// says whether the application has the focus; with no keyboard attached current() is null.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Event.h"

namespace engine {

class Keyboard {
public:
    // The keyboard in use, or null. A backend that attaches a keyboard makes it current.
    static Keyboard* current();
    static void SetCurrent(std::shared_ptr<Keyboard> keyboard);

    static bool applicationFocused();
    static void SetApplicationFocused(bool focused);

    // One typed character (a Unicode code point).
    Event<char32_t> onTextInput;
    void SendText(const std::u32string& text);
};

}  // namespace engine
