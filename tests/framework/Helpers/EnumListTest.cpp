/*
 * Checks which value lists count as sequential, then expands one sample list into an enum, a name
 * array and a value array and checks that they agree, so that an enumerator can serve as an index
 * into the names.
 */
#include "framework/Helpers/EnumList.h"

#include <gtest/gtest.h>

namespace {

// A list whose values skip, repeat or start elsewhere would pair names with the wrong ids.
TEST(EnumList, OnlyValuesCountingUpFromZeroAreSequential) {
    constexpr std::int32_t counting[] = {0, 1, 2, 3};
    constexpr std::int32_t single[] = {0};
    constexpr std::int32_t fromOne[] = {1, 2, 3};
    constexpr std::int32_t skipping[] = {0, 1, 3};
    constexpr std::int32_t repeating[] = {0, 1, 1, 2};
    constexpr std::int32_t swapped[] = {0, 2, 1, 3};
    static_assert(EnumList::IsSequential(counting));
    EXPECT_TRUE(EnumList::IsSequential(single));
    EXPECT_FALSE(EnumList::IsSequential(fromOne));
    EXPECT_FALSE(EnumList::IsSequential(skipping));
    EXPECT_FALSE(EnumList::IsSequential(repeating));
    EXPECT_FALSE(EnumList::IsSequential(swapped));
}

// The list applies whatever macro it is given to each pair, so every expansion keeps the same
// order.
#define TEST_COLOURS(X) X(RED, 0) X(GREEN, 1) X(BLUE, 2)
// COUNT has no value of its own and takes the last one plus one, here 2 + 1 = 3.
enum class eColour : std::int32_t { TEST_COLOURS(RB_ENUM_LIST_ENTRY) COUNT };

TEST(EnumList, EnumeratorsNamesAndValuesExpandFromOneList) {
    constexpr const char* names[] = {TEST_COLOURS(RB_ENUM_LIST_NAME)};
    constexpr std::int32_t values[] = {TEST_COLOURS(RB_ENUM_LIST_VALUE)};
    EXPECT_EQ(static_cast<int>(eColour::BLUE), 2);
    EXPECT_EQ(static_cast<int>(eColour::COUNT), 3);
    ASSERT_EQ(std::size(names), 3u);
    EXPECT_STREQ(names[static_cast<int>(eColour::RED)], "RED");
    EXPECT_STREQ(names[static_cast<int>(eColour::GREEN)], "GREEN");
    EXPECT_STREQ(names[static_cast<int>(eColour::BLUE)], "BLUE");
    EXPECT_TRUE(EnumList::IsSequential(values));
}

}  // namespace
