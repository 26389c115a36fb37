/*
 * Checks the names of the game states in both directions. Some ids are pinned to literal names,
 * then each id from 0 up to NONE must give a name nobody else has. The list macro is finally
 * compared with the map collected from those names, so enum, macro and name function cannot drift
 * apart unnoticed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "game/Managers/cGameManager.h"

namespace {

using eState = cGameManager::eState;
// NONE must stay the highest value, because the count is derived from it: 23 + 1 = 24, for ids 0
// to 23.
constexpr int kStates = static_cast<int>(eState::NONE) + 1;

// Logs and the run summary write these names.
TEST(cGameManagerStateNames, PinnedStatesKeepTheirValuesAndNames) {
    const std::pair<int, const char*> cases[] = {
        {0, "LOADING"},    {4, "SHOWING_ADS"},    {5, "ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON"},
        {7, "TRANSITION"}, {9, "TITLE_SCREEN"},   {10, "LEVEL_STARTING"},
        {11, "PLAYING"},   {17, "LOCKER_SCREEN"}, {22, "FREE_GIFT_LEAVE"},
        {23, "NONE"},      {24, "UNKNOWN"},       {-1, "UNKNOWN"},
    };
    EXPECT_EQ(static_cast<int>(eState::NONE), 23);
    for (const auto& [id, name] : cases)
        EXPECT_STREQ(cGameManager::StateName(static_cast<eState>(id)), name) << "state " << id;
}

TEST(cGameManagerStateNames, EveryStateHasItsOwnNameAndTheNameLeadsBackToIt) {
    std::map<std::string, int> ids;
    for (int id = 0; id < kStates; ++id) {
        const std::string name = cGameManager::StateName(static_cast<eState>(id));
        EXPECT_NE(name, "UNKNOWN") << "state " << id;
        const auto [it, fresh] = ids.emplace(name, id);
        EXPECT_TRUE(fresh) << name << " names both " << it->second << " and " << id;
    }
#define SPELLED(name, value) {eState::name, #name},
    const std::pair<eState, const char*> spelled[] = {CGAMEMANAGER_STATES(SPELLED)};
#undef SPELLED
    // Equal sizes rule out an id that has a name but no entry in the list.
    ASSERT_EQ(std::size(spelled), static_cast<std::size_t>(kStates));
    for (const auto& [state, name] : spelled) {
        ASSERT_TRUE(ids.contains(name)) << name;
        EXPECT_EQ(ids.at(name), static_cast<int>(state)) << name;
    }
}

}  // namespace
