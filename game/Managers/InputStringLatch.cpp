/*
 * Gathers typed characters through a keyboard subscription and hands them over as one string per
 * update.
 */
#include "game/Managers/InputStringLatch.h"

#include "platform/engine/Keyboard.h"

InputStringLatch::InputStringLatch() { Listen(engine::Keyboard::current()); }

void InputStringLatch::Listen(engine::Keyboard* keyboard) {
    m_TextCallback.Reset();
    m_Keyboard = keyboard;
    if (!m_Keyboard) return;
    // The collected text outlives a keyboard that calls after the latch is gone.
    std::weak_ptr<std::u32string> collected = m_Collected;
    m_TextCallback = m_Keyboard->onTextInput.Connect([collected](char32_t c) {
        if (!engine::Keyboard::applicationFocused()) return;
        if (auto text = collected.lock()) text->push_back(c);
    });
}

void InputStringLatch::Update() {
    Current = *m_Collected;
    m_Collected->clear();
    // The switch comes after the text is taken, so characters from the old keyboard are still
    // delivered; with no keyboard, nothing is subscribed.
    if (engine::Keyboard::current() != m_Keyboard) Listen(engine::Keyboard::current());
}
