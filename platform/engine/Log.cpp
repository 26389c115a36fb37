/*
 * Sends log lines to stderr and to subscribers. The public calls pick a type and pass through
 * Write, which builds the text and context string, prints if the type ranks high enough for the
 * shared level, and then raises the event regardless of that level.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>

#include "platform/engine/Object.h"

namespace engine {

namespace {
Log::Level g_level = Log::Level::Info;
std::mutex g_printMutex;

// Ranks line up with the numeric order of Log::Level, so Write can compare them directly. Error,
// Assert and Exception share rank 2.
int Rank(LogType type) {
    switch (type) {
        case LogType::Log: return 0;
        case LogType::Warning: return 1;
        default: return 2;
    }
}
const char* Tag(LogType type) {
    switch (type) {
        case LogType::Log: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Assert: return "assert";
        case LogType::Exception: return "exception";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view message, const Object* context) { Write(LogType::Log, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogType::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogType::Error, message, context); }
void Log::Exception(const std::exception& e, const Object* context) { Write(LogType::Exception, e.what(), context); }

void Log::SetPrintLevel(Level level) { g_level = level; }
Log::Level Log::PrintLevel() { return g_level; }

// Matching is case-sensitive, and level is left untouched when the text is not recognised.
bool Log::ParseLevel(std::string_view text, Level& level) {
    if (text == "info") level = Level::Info;
    else if (text == "warning") level = Level::Warning;
    else if (text == "error") level = Level::Error;
    else if (text == "silent") level = Level::Silent;
    else return false;
    return true;
}

void Log::Write(LogType type, std::string_view message, const Object* context) {
    // A string_view need not end in a null character, which %s requires; the event also takes a
    // std::string.
    const std::string text(message);
    const std::string stack = context ? "at " + context->ToString() : std::string();
    if (Rank(type) >= static_cast<int>(g_level) && g_level != Level::Silent) {
        std::lock_guard lock(g_printMutex);
        if (context) std::fprintf(stderr, "[%s] %s (%s)\n", Tag(type), text.c_str(), context->ToString().c_str());
        else std::fprintf(stderr, "[%s] %s\n", Tag(type), text.c_str());
    }
    // Raised after the print lock is released, so a subscriber that logs in turn does not deadlock
    // on the mutex.
    MessageReceived.Raise(text, stack, type);
}

}  // namespace engine
