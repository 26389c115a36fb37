/*
 * Checks a map that is saved as two parallel lists, keys and values. One hook fills the lists from
 * the map before a write, the other rebuilds the map from the lists after a read, and the lists
 * must agree in length and hold no key twice.
 */
#include "modules/Helpers/cSerializableDictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Dictionary = cSerializableDictionary<std::string, int>;

TEST(cSerializableDictionary, MirrorsItsEntriesIntoTheListsBeforeAWrite) {
    Dictionary d;
    d["gems"] = 5;
    d["stars"] = 7;
    // Leftover lists, here even of unequal length, must be replaced and not appended to.
    d.keys = {"stale"};
    d.values = {1, 2};
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keys, (std::vector<std::string>{"gems", "stars"}));
    EXPECT_EQ(d.values, (std::vector<int>{5, 7}));
}

TEST(cSerializableDictionary, RebuildsItselfFromTheListsAfterARead) {
    Dictionary d;
    d["old"] = 1;
    d.keys = {"a", "b"};
    d.values = {10, 20};
    d.OnAfterDeserialize();
    EXPECT_EQ(d, (std::map<std::string, int>{{"a", 10}, {"b", 20}}));
}

TEST(cSerializableDictionary, ListsOfDifferentLengthsLeaveItEmptyWithAnError) {
    Dictionary d;
    d["old"] = 1;
    d.keys = {"a", "b", "c"};
    d.values = {1, 2};
    try {
        d.OnAfterDeserialize();
        // Reached only if nothing was thrown; FAIL then leaves the test at once.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "there are 3 keys and 2 values after deserialization. Make sure that both key and value types are "
                     "serializable.");
    }
    // The old entry must be gone too: a failed read leaves neither earlier nor partial content.
    EXPECT_TRUE(d.empty());
}

TEST(cSerializableDictionary, ARepeatedKeyIsTheDictionarysDuplicateKeyError) {
    Dictionary d;
    d.keys = {"a", "a"};
    d.values = {1, 2};
    EXPECT_THROW(d.OnAfterDeserialize(), std::invalid_argument);
}

}  // namespace
