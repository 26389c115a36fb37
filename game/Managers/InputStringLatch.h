// The text typed on the current keyboard, latched per frame: Current holds what was typed during the
// previous frame. Characters count only while the application has the focus.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Event.h"

namespace engine {
class Keyboard;
}

class InputStringLatch {
public:
    // Listens to the current keyboard, if any.
    InputStringLatch();
    InputStringLatch(const InputStringLatch&) = delete;
    InputStringLatch& operator=(const InputStringLatch&) = delete;

    // Current = the text collected since the last call; the collection restarts empty; a change of
    // the current keyboard moves the subscription to the new one.
    void Update();

    std::u32string Current;

private:
    void Listen(engine::Keyboard* keyboard);
    void OnText(char32_t character);

    engine::Keyboard* m_Keyboard = nullptr;
    engine::Subscription m_TextCallback;
    std::shared_ptr<std::u32string> m_Collected = std::make_shared<std::u32string>();
};
