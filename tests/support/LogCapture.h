// Collects the engine's log lines while it lives, for tests that check what was logged.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace testing_support {

class LogCapture {
public:
    struct Line {
        std::string message;
        engine::LogType type;
    };
    LogCapture();
    ~LogCapture();
    const std::vector<Line>& lines() const { return m_lines; }
    // How many lines contain `text`.
    int Count(const std::string& text) const;
    bool Contains(const std::string& text) const { return Count(text) > 0; }

private:
    std::vector<Line> m_lines;
    engine::EventToken m_token;
};

}  // namespace testing_support
