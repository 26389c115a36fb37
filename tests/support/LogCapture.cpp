/*
 * Stores each logged message with its type while subscribed; Count counts matching lines, not
 * occurrences.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    m_token =
        engine::Log::MessageReceived.Add([this](const std::string& message, const std::string&, engine::LogType type) {
            m_lines.push_back({message, type});
        });
}

// The handler holds `this`, so it must be removed before the object goes.
LogCapture::~LogCapture() { engine::Log::MessageReceived.Remove(m_token); }

int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (const auto& l : m_lines)
        if (l.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace testing_support
