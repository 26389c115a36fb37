// Right-to-left text in display order: letters reversed, numbers and Latin runs kept, brackets
// mirrored, each line on its own, and bytes that are not UTF-8 left alone.
#include <gtest/gtest.h>

#include <string>

#include "platform/localization/RightToLeftText.h"

namespace {

struct Case {
    const char* name;
    std::string logical, visual;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

struct RightToLeftTextTest : ::testing::TestWithParam<Case> {};

TEST_P(RightToLeftTextTest, PutsTheTextInDisplayOrder) {
    EXPECT_EQ(platform::RightToLeftText::Reorder(GetParam().logical), GetParam().visual);
}

INSTANTIATE_TEST_SUITE_P(Texts, RightToLeftTextTest,
                         ::testing::Values(Case{"Word", "שלום", "םולש"},
                                           Case{"NumberKeepsItsDigits", "שלום 123", "123 םולש"},
                                           Case{"LatinRunKeepsItsOrder", "שלום abc עולם", "םלוע abc םולש"},
                                           Case{"BracketsMirrored", "(שלום)", "(םולש)"},
                                           Case{"PunctuationAtTheEndGoesLeft", "שלום!", "!םולש"},
                                           Case{"PlaceholderStaysReadable", "עוד {0} מטרים", "םירטמ {0} דוע"},
                                           Case{"EachLineOnItsOwn", "אב\nגד", "בא\nדג"}, Case{"Empty", "", ""},
                                           Case{"NotUtf8", "\xD7\xA9\xFF", "\xD7\xA9\xFF"}));

}  // namespace
