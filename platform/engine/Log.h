// The engine's log: info, warning, error and exception lines with an optional context object,
// printed to stderr above the chosen level and streamed to subscribers (message, stack text, type).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Event.h"

namespace engine {

class Object;

enum class LogType { Error, Assert, Warning, Log, Exception };

class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    // An exception caught by the engine or the game; the text is what() plus the context's name.
    static void Exception(const std::exception& e, const Object* context = nullptr);

    // Raised for every line, whatever the printing level: (message, stack text, type).
    static inline Event<const std::string&, const std::string&, LogType> MessageReceived;

    // Lines below this level are not printed (they are still streamed). Order: Log < Warning < Error.
    enum class Level { Info, Warning, Error, Silent };
    static void SetPrintLevel(Level level);
    static Level PrintLevel();
    // Parses "info", "warning", "error" or "silent"; false for anything else.
    static bool ParseLevel(std::string_view text, Level& level);

private:
    static void Write(LogType type, std::string_view message, const Object* context);
};

}  // namespace engine
