/*
 * Exercises predicate-based removal on a plain map and typed access to a map of std::any values.
 * The removal test runs one map through a partial match, a full match and an empty start, so its
 * steps depend on each other's order.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "modules/Extensions/DictionaryExtensionMethods.h"

TEST(DictionaryExtensionMethodsTest, RemoveAllTakesEveryMatchAndNothingElse) {
    std::map<std::string, int> d{{"a", 1}, {"b", 2}, {"c", 3}};
    DictionaryExtensionMethods::RemoveAll(d, [](const std::string&, int v) { return v % 2 == 1; });
    EXPECT_EQ(d, (std::map<std::string, int>{{"b", 2}}));
    DictionaryExtensionMethods::RemoveAll(d, [](const std::string&, int) { return true; });
    EXPECT_TRUE(d.empty());
    DictionaryExtensionMethods::RemoveAll(d, [](const std::string&, int) { return true; });
    EXPECT_TRUE(d.empty());
}

TEST(DictionaryExtensionMethodsTest, TypedReadsOfAnObjectMap) {
    std::map<std::string, std::any> d;
    DictionaryExtensionMethods::Set(d, "flag", std::string("true"));
    DictionaryExtensionMethods::Set(d, "count", 3);
    // Starts as true so that the checks below can tell that a failed TryGet resets its output to
    // false.
    bool flag = true;
    EXPECT_FALSE(DictionaryExtensionMethods::TryGet(d, "flag", flag));  // text, not a truth value
    EXPECT_FALSE(flag);
    int count = 0;
    EXPECT_TRUE(DictionaryExtensionMethods::TryGet(d, "count", count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(DictionaryExtensionMethods::Get<int>(d, "count"), 3);
    // Get separates its two failures by exception type: std::out_of_range for an absent key,
    // std::bad_any_cast for a value of another type.
    EXPECT_THROW(DictionaryExtensionMethods::Get<int>(d, "missing"), std::out_of_range);
    EXPECT_THROW(DictionaryExtensionMethods::Get<int>(d, "flag"), std::bad_any_cast);
}
