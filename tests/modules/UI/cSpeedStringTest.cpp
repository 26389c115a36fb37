/*
 * Checks a text buffer that text, numbers and objects are appended to in a chain. ToString hands
 * out the finished text by reference, and a change after that makes the next ToString show the new
 * content. Several buffers start with a tiny capacity so that they must grow while in use. A
 * separate group of checks covers the change detector, which compares a value with the last one it
 * was given.
 */
#include "modules/UI/cSpeedString.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Named {
    std::string ToString() const { return "named"; }
};

// The capacity of 2 is outgrown on the way, so the text written earlier must survive the move to
// larger storage. An object goes in through its own ToString, true reads "True" and 2.5 gets six
// decimals.
TEST(cSpeedString, AppendsTextNumbersAndObjects) {
    cSpeedString s(2);
    s.Append("ab").Append('c').Append(0).Append(-5).Append(std::string("!")).Append(Named{}).Append(true).Append(2.5);
    EXPECT_EQ(s.ToString(), "abc0-5!namedTrue2.500000");
    EXPECT_EQ(s.Length(), static_cast<int>(s.ToString().size()));
}

// INT_MIN is the edge case: its magnitude, 2147483648, does not fit in an int, so the digits can't
// come from simply negating it.
TEST(cSpeedString, AppendWithSeparatorGroupsFromTheRight) {
    const std::pair<int, const char*> cases[] = {
        {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"},      {-1000, "-1,000"},
        {0, "0"},     {-12, "-12"},    {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [number, text] : cases) {
        cSpeedString s(1);
        s.Append("x=").Append(number, ',');
        EXPECT_EQ(s.ToString(), std::string("x=") + text) << number;
    }
    cSpeedString s(1);
    EXPECT_EQ(s.Append(INT_MIN).ToString(), "-2147483648");
}

// Five characters don't fit in 4, so the capacity doubles to 8. Twenty more need 25, which a
// doubling to 16 would not hold, so it grows by the added length to 28. Clear keeps the storage
// for reuse.
TEST(cSpeedString, GrowsByAtLeastDoubling) {
    cSpeedString s(4);
    s.Append("abc");
    EXPECT_EQ(s.Capacity(), 4);
    s.Append("de");
    EXPECT_EQ(s.Capacity(), 8);
    s.Append(std::string(20, 'z'));
    EXPECT_EQ(s.Capacity(), 8 + 20);
    s.Clear();
    EXPECT_EQ(s.Capacity(), 28);
    EXPECT_EQ(s.Append(7).Capacity(), 28);
    EXPECT_EQ(s.ToString(), "7");
}

TEST(cSpeedString, TheTextIsBuiltOncePerChange) {
    cSpeedString s(16);
    s.Append("score ");
    const std::string& first = s.ToString();
    const char* storage = first.data();
    EXPECT_EQ(&s.ToString(), &first);
    EXPECT_EQ(s.ToString().data(), storage);
    s.Append(12);
    EXPECT_EQ(s.ToString(), "score 12");
    s.Set(std::string("kept"));
    EXPECT_EQ(s.ToString(), "kept");
    EXPECT_EQ(s.Length(), 4);
}

TEST(cSpeedString, SetReplacesTheContent) {
    cSpeedString s(8);
    s.Append("old");
    s.Set("a", 1, 'b', Named{});
    EXPECT_EQ(s.ToString(), "a1bnamed");
    s.Set(42);
    EXPECT_EQ(s.ToString(), "42");
}

// In "aaa" the first two letters become "b" and the search goes on behind them, which leaves the
// last "a" alone. An empty search text changes nothing.
TEST(cSpeedString, ReplaceScansLeftToRightWithoutOverlaps) {
    struct Case {
        const char *text, *from, *to, *expected;
    };
    const Case cases[] = {
        {"aabab", "ab", "x", "axx"}, {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "b", "ba"},    {"YYYY-YYYY", "YYYY", "2024", "2024-2024"},
        {"abc", "b", "", "ac"},      {"abc", "z", "y", "abc"},
        {"abc", "", "y", "abc"},     {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        cSpeedString s(2);
        s.Append(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to).ToString(), c.expected) << c.text << " " << c.from;
    }
}

TEST(cSpeedString, IsEmptyForAnEmptyTextWhetherOrNotItWasBuilt) {
    cSpeedString s(4);
    EXPECT_TRUE(s.IsEmpty());
    s.ToString();
    EXPECT_TRUE(s.IsEmpty());
    s.Append("a");
    EXPECT_FALSE(s.IsEmpty());
    s.ToString();
    EXPECT_FALSE(s.IsEmpty());
    s.Clear();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(cSpeedString, IsModifiedRemembersTheLastValue) {
    cSpeedString s(4);
    EXPECT_TRUE(s.IsModified(0));
    EXPECT_FALSE(s.IsModified(0));
    EXPECT_TRUE(s.IsModified(1));
    // The first call stores the value and returns true, so the whole expression is false only if
    // the repeat is reported as unchanged.
    EXPECT_FALSE(s.IsModified(INT_MIN + 1) && s.IsModified(INT_MIN + 1));
    EXPECT_TRUE(s.IsModified(std::string("a")));
    EXPECT_FALSE(s.IsModified(std::string("a")));
    EXPECT_TRUE(s.IsModified(2.5));
    // The 2.5 in between has displaced the remembered "a", so the same text counts as new again.
    EXPECT_TRUE(s.IsModified(std::string("a")));
}

}  // namespace
