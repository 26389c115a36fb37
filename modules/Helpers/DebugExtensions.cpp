/*
 * Sends each channel's messages through one helper that puts the tag in front.
 */
#include "modules/Helpers/DebugExtensions.h"

#include <string>

#include "platform/engine/Log.h"

namespace {

// Tag and message are joined first so they reach the log in one call, with no separator: "jump" on
// the AI channel becomes "$!$AI$!$jump".
void Write(std::string_view tag, std::string_view message) {
    std::string line(tag);
    line += message;
    engine::Log::Info(line);
}

}  // namespace

void DebugExtensions::LogPhysics(std::string_view message) { Write("$!$Physics$!$", message); }
void DebugExtensions::LogAI(std::string_view message) { Write("$!$AI$!$", message); }
void DebugExtensions::LogSpam(std::string_view message) { Write("$!$Spam$!$", message); }
void DebugExtensions::LogThemes(std::string_view message) { Write("$!$Themes$!$", message); }
void DebugExtensions::LogCrossPromo(std::string_view message) { Write("$!$CrossPromo$!$", message); }
void DebugExtensions::LogNotification(std::string_view message) { Write("$!$Notification$!$", message); }
