// Names put into upper case by their language's rules: the Turkish dotted and dotless i, the German
// sharp s, accents kept, and bytes that are not UTF-8 left alone.
#include <gtest/gtest.h>

#include <string>

#include "platform/localization/UpperCaseText.h"

namespace {

struct Case {
    const char* name;
    std::string text, language, upper;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

struct UpperCaseTextTest : ::testing::TestWithParam<Case> {};

TEST_P(UpperCaseTextTest, FollowsTheLanguagesRules) {
    EXPECT_EQ(platform::UpperCaseText::ToUpper(GetParam().text, GetParam().language), GetParam().upper);
}

INSTANTIATE_TEST_SUITE_P(Texts, UpperCaseTextTest,
                         ::testing::Values(Case{"English", "Big Mike", "en", "BIG MIKE"},
                                           Case{"TurkishDottedI", "istanbul", "tr", "İSTANBUL"},
                                           Case{"EnglishPlainI", "istanbul", "en", "ISTANBUL"},
                                           Case{"GermanSharpS", "Straße", "de", "STRASSE"},
                                           Case{"AccentsKept", "José", "es", "JOSÉ"},
                                           Case{"UnknownLanguageUsesRootRules", "abc", "", "ABC"},
                                           Case{"Empty", "", "en", ""},
                                           Case{"NotUtf8", "a\xFF", "en", "a\xFF"}));

}  // namespace
