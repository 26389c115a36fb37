/*
 * Pins down text truncation, clearing a string through a pointer, and the tag that each debug
 * channel puts before its message.
 */
#include "modules/Helpers/ExtensionMethods.h"

#include <gtest/gtest.h>

#include "modules/Helpers/DebugExtensions.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(ExtensionMethods, TruncateKeepsAtMostTheGivenNumberOfCharacters) {
    // The last row counts a two-byte UTF-8 character as one, so a limit of 2 keeps three bytes. An
    // empty text accepts the limit -1, while a non-empty one throws for it.
    const std::tuple<std::string, int, std::string> cases[] = {
        {"abcdef", 3, "abc"},
        {"ab", 3, "ab"},
        {"abc", 3, "abc"},
        {"", 0, ""},
        {"abc", 0, ""},
        {"", -1, ""},
        {"h\xC3\xA9llo", 2, "h\xC3\xA9"},
    };
    for (const auto& [text, max, expected] : cases) EXPECT_EQ(ExtensionMethods::Truncate(text, max), expected) << text;
    EXPECT_THROW(ExtensionMethods::Truncate("abc", -1), std::out_of_range);
}

TEST(ExtensionMethods, ClearEmptiesABuilderAndLeavesAMissingOneAlone) {
    std::string sb = "text";
    ExtensionMethods::Clear(&sb);
    EXPECT_TRUE(sb.empty());
    // There is nothing to check afterwards; the step passes if the call with a null pointer simply
    // returns.
    ExtensionMethods::Clear(nullptr);
}

TEST(DebugExtensions, EachChannelWritesItsTagInFrontOfTheMessage) {
    // Has to exist before the first Log call, because the messages are read back from it in call
    // order.
    testing_support::LogCapture log;
    DebugExtensions::LogPhysics("hit");
    DebugExtensions::LogAI("");
    DebugExtensions::LogSpam("s");
    DebugExtensions::LogThemes("t");
    DebugExtensions::LogCrossPromo("video");
    DebugExtensions::LogNotification("n");
    std::vector<std::string> messages;
    for (const auto& line : log.lines()) messages.push_back(line.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"$!$Physics$!$hit", "$!$AI$!$", "$!$Spam$!$s", "$!$Themes$!$t",
                                                  "$!$CrossPromo$!$video", "$!$Notification$!$n"}));
}

}  // namespace
