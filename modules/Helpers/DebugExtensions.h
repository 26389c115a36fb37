// Log lines on named channels: each writes the channel's tag followed directly by the message to
// the engine's log, so a channel can be filtered out of the stream by its tag.
#pragma once

#include <string_view>

class DebugExtensions {
public:
    static void LogPhysics(std::string_view message);
    static void LogAI(std::string_view message);
    static void LogSpam(std::string_view message);
    static void LogThemes(std::string_view message);
    static void LogCrossPromo(std::string_view message);
    static void LogNotification(std::string_view message);
};
