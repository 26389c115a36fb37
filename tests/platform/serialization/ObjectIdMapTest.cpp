/*
 * Fills a map with 5000 distinct ids, both ends of the 32-bit range among them, then looks each
 * one up and tries to insert it again.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/serialization/ObjectIdMap.h"

namespace serialization {
namespace {

TEST(ObjectIdMapTest, FindsEveryIdAndRefusesRepeatsAcrossGrowth) {
    ObjectIdMap map;
    std::mt19937 rng(99);
    std::vector<std::int32_t> ids{1, -1, 2, -2, 64, 128, INT32_MIN, INT32_MAX};
    std::set<std::int32_t> seen(ids.begin(), ids.end());
    while (ids.size() < 5000) {
        const auto id = static_cast<std::int32_t>(rng());
        // Repeats are dropped here because each first Insert below must succeed.
        if (id != 0 && seen.insert(id).second) ids.push_back(id);
    }
    std::vector<Node*> nodes(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The pointers are only compared, not followed; i + 1 keeps them from null, which Find
        // returns for an absent id.
        nodes[i] = reinterpret_cast<Node*>(static_cast<std::uintptr_t>(i + 1) * 8);
        ASSERT_TRUE(map.Insert(ids[i], nodes[i])) << ids[i];
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(map.Find(ids[i]), nodes[i]);
        EXPECT_FALSE(map.Insert(ids[i], nodes[0]));
    }
    EXPECT_EQ(map.Find(3), nullptr);
    EXPECT_EQ(ObjectIdMap().Find(1), nullptr);
}

}  // namespace
}  // namespace serialization
