/*
 * Checks that Guid parsing accepts several text forms and reduces them to one lower-case dashed
 * form, that near misses are refused, and that generated identifiers have the right layout,
 * survive a round trip through text and do not repeat.
 */
#include "framework/Helpers/Guid.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Kelvane::Base::Helpers::Guid;

constexpr const char* kCanonical = "0f8fad5b-d9cb-469f-a165-70867728950e";

TEST(Guid, ParsesEveryStandardTextFormIntoTheSameIdentifier) {
    const char* forms[] = {
        "0f8fad5b-d9cb-469f-a165-70867728950e",
        "0F8FAD5B-D9CB-469F-A165-70867728950E",
        "0f8fad5bd9cb469fa16570867728950e",
        "{0F8FAD5B-D9CB-469F-A165-70867728950E}",
        "(0f8fad5b-d9cb-469f-a165-70867728950e)",
        "{0x0f8fad5b,0xd9cb,0x469f,{0xa1,0x65,0x70,0x86,0x77,0x28,0x95,0x0e}}",
        "  \t{0f8fad5b-d9cb-469f-a165-70867728950e}\r\n",
    };
    for (const char* text : forms) {
        const auto guid = Guid::Parse(text);
        ASSERT_TRUE(guid.has_value()) << text;
        EXPECT_EQ(guid->ToString(), kCanonical) << text;
    }
}

TEST(Guid, RejectsTextThatIsNoIdentifier) {
    // Most of these are one slip away from a valid form: a digit too few or too many, a wrong
    // separator, a letter past f, brackets that do not pair, or seven trailing bytes where eight
    // are needed.
    const char* bad[] = {
        "",
        "hello",
        "0f8fad5b-d9cb-469f-a165-70867728950",
        "0f8fad5b-d9cb-469f-a165-70867728950e0",
        "0f8fad5b-d9cb-469f-a165_70867728950e",
        "0f8fad5g-d9cb-469f-a165-70867728950e",
        "{0f8fad5b-d9cb-469f-a165-70867728950e)",
        "{0f8fad5b-d9cb-469f-a165-70867728950e",
        "0f8fad5b d9cb-469f-a165-70867728950e",
        "{0x0f8fad5b,0xd9cb,0x469f,{0xa1,0x65,0x70,0x86,0x77,0x28,0x95}}",
    };
    for (const char* text : bad) EXPECT_FALSE(Guid::Parse(text).has_value()) << text;
}

TEST(Guid, NewGuidsAreVersionFourAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u);
        // Index 14 starts the third group: 8 digits, a dash, 4 digits and a dash come before it.
        EXPECT_EQ(text[14], '4') << text;
        // Index 19 starts the fourth group, whose top two bits must be 10, leaving 8, 9, a or b.
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(Guid::Parse(text)->ToString(), text);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
