// The daily challenges over the game-flow world: a real save, the tuning values, the run data of the
// game manager, a simulated clock and a seeded generator.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/RunSummary.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using T = cDailyChallengeManager::eChallengeTypes;
using Row = cDailyChallengeManager::sDailyChallenge;
using namespace std::chrono;

// 2026-12-26 10:00:00.
const engine::TimePoint kStart = sys_days{year{2026} / December / 26} + hours{10};

// Runs the daily challenge manager inside a started game-flow world, with a simulated clock and a
// seeded generator so that expiry times and draws repeat from run to run. The helpers swap the
// challenge table, install a tutorial set and read the three current slots, where x is the slot's
// row in the table and y its progress. Table, save and run counters are written directly, and the
// manager's public calls are then checked against them.
class DailyChallengesTest : public ::testing::Test {
protected:
    DailyChallengesTest() {
        // Clock and seed are fixed before the world starts, so whatever the start reads of time or
        // chance is the same in every test. The member w is already constructed by then; only
        // Start() runs under the simulated clock.
        engine::Clock::StartSimulated(kStart);
        engine::Clock::SetLocalOffsetMinutes(0);
        engine::Random::InitState(1234);
        w.Start();
        // Back to the whole second the start frame moved past, so the saved expiry loses nothing.
        engine::Clock::StartSimulated(kStart);
    }
    // The clock is shared by the whole process, so the simulated source must not outlive the test.
    // This body runs before w is destroyed, which means the world is torn down with the source
    // already cleared.
    ~DailyChallengesTest() override { engine::Clock::SetSource(nullptr); }

    cDailyChallengeManager& m() { return w.challenges(); }
    cRunData& run() { return *w.game().m_RunData; }
    cSaveDataComponent_Player::cSaveDataPlayer& save() { return w.player().GetSaveData(); }

    // Swaps the table but not the current set: slots already assigned keep their row numbers,
    // which from now on point into the new rows.
    void Table(std::vector<Row> rows) {
        m().m_DailyChallenges = std::move(rows);
        // The count is kept beside the vector and has to agree with it. It is taken from the
        // member because rows has been moved from.
        m().m_nDailyChallengeCount = static_cast<std::int32_t>(m().m_DailyChallenges.size());
    }
    // The three rows as the tutorial set, assigned as the first ask after the tutorial runs does.
    void TutorialSet(Row a, Row b, Row c) {
        // The parameters are copies, so the flag is set on them first and Table then receives the
        // flagged rows.
        for (Row* row : {&a, &b, &c}) row->m_TutorialChallenge = true;
        Table({a, b, c});
        // The manager assigns nothing while the save says the tutorial runs are open, so this must
        // come before the ask.
        save().SetFTUERunsComplete(true);
        // A failed ASSERT returns from this helper only; the calling test would carry on without a
        // set.
        ASSERT_TRUE(m().DisplayDailyChallengeScreen());
    }
    std::vector<int> Progress() {
        return {m().m_CurrentDailyChallenges[0].y, m().m_CurrentDailyChallenges[1].y, m().m_CurrentDailyChallenges[2].y};
    }
    std::vector<int> Rows() {
        return {m().m_CurrentDailyChallenges[0].x, m().m_CurrentDailyChallenges[1].x, m().m_CurrentDailyChallenges[2].x};
    }
    void Advance(seconds s) { engine::Clock::Advance(duration<double>(s)); }

    gameflow::GameFlowWorld w;
};

// Whether the page comes up ----------------------------------------------------------------------

TEST_F(DailyChallengesTest, TheFirstAskAfterTheTutorialRunsAssignsTheTutorialSetAndShowsThePage) {
    // With the tutorial runs still open the ask has no side effect either: no set is assigned and
    // the expiry stays at 0 ticks.
    EXPECT_FALSE(m().DisplayDailyChallengeScreen()) << "before the tutorial runs";
    EXPECT_FALSE(m().HasChallenges());
    EXPECT_EQ(m().m_DailyChallengeExpireTicks, 0);

    save().SetFTUERunsComplete(true);
    EXPECT_TRUE(m().DisplayDailyChallengeScreen());
    EXPECT_TRUE(m().HasChallenges());
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 2})) << "the table's tutorial rows, in order";
    // 1440 minutes are 24 hours, so a start on the 26th at 10:00 expires on the 27th at 10:00.
    EXPECT_EQ(m().m_DailyChallengeExpireTime, engine::DateTime(2026, 12, 27, 10, 0, 0)) << "now + 1440 minutes";
    EXPECT_EQ(m().m_DailyChallengeExpireTicks, m().m_DailyChallengeExpireTime.Ticks());
    EXPECT_EQ(save().GetDailyChallenges()[1].x, 1) << "saved";

    // Clears the standing request, so that the answers that follow depend on the set and its
    // expiry alone.
    m().m_bDisplayAtNextRequest = false;
    EXPECT_FALSE(m().DisplayDailyChallengeScreen()) << "the set stays; nothing new to show";
    // 25 hours lie one hour past the 24-hour expiry. The answer still is no until m_bFTUEComplete
    // is set, and turns to yes then without the clock moving again.
    Advance(hours{25});
    EXPECT_FALSE(m().DisplayDailyChallengeScreen()) << "the tutorial set never expires";
    m().m_bFTUEComplete = true;
    EXPECT_TRUE(m().DailyChallengeRefreshRequired());
    EXPECT_TRUE(m().DisplayDailyChallengeScreen()) << "past the expiry after the tutorial";
}

TEST_F(DailyChallengesTest, TheSetAndItsExpiryComeBackFromTheSave) {
    save().SetFTUERunsComplete(true);
    m().DisplayDailyChallengeScreen();
    // Gives slot 0 a progress of 1. A set newly assigned would have 0 there, so the comparison
    // further down tells a restored set from a fresh one.
    m().IncreaseChallengeData(T::PLAY_RUN);
    const engine::DateTime expiry = m().m_DailyChallengeExpireTime;
    const Point3 first = m().m_CurrentDailyChallenges[0];

    // A second manager in the same world shares the save with the first. It is never asked to
    // display the page, so what it holds can only come from its own start-up.
    auto& again = engine::GameObject::Create("Again").AddComponent<cDailyChallengeManager>();
    EXPECT_EQ(again.m_DailyChallengeExpireTime, expiry);
    EXPECT_EQ(again.m_CurrentDailyChallenges[0], first);
    EXPECT_EQ(first.y, 1);
    EXPECT_TRUE(again.HasChallenges());
}

TEST_F(DailyChallengesTest, TheRunSummaryListsEachChallengesTypeProgressAndTarget) {
    // Looks the section up and calls it anew each time, so the same lambda serves before and after
    // the set is assigned.
    const auto summary = [] { return RunSummary::All().at("challenges")(); };
    EXPECT_EQ(summary(), nlohmann::ordered_json::array()) << "no challenges yet";
    save().SetFTUERunsComplete(true);
    m().DisplayDailyChallengeScreen();
    m().IncreaseChallengeData(T::PLAY_RUN);
    // Compared as text, which also fixes the order of the keys and of the slots; ordered_json
    // keeps keys in the order they were inserted.
    EXPECT_EQ(summary().dump(), R"([{"type":"PLAY_RUN","progress":1,"target":2},)"
                                R"({"type":"DISTANCE","progress":0,"target":200},)"
                                R"({"type":"GEMS_TOTAL","progress":0,"target":15}])");
}

// Counting ---------------------------------------------------------------------------------------

TEST_F(DailyChallengesTest, EventsCountOnePerEventAndReportTheCompletingOne) {
    TutorialSet({T::PLAY_RUN, 3}, {T::EQUIP_STADIUM, 1}, {T::DISTANCE, 500});
    // Lowered here so the checks below can show that the flag stays down for the first two events
    // and is raised by the one that completes a challenge.
    m().m_bDisplayAtNextRequest = false;
    EXPECT_FALSE(m().IncreaseChallengeData(T::PLAY_RUN));
    EXPECT_FALSE(m().IncreaseChallengeData(T::PLAY_RUN));
    EXPECT_FALSE(m().m_bDisplayAtNextRequest);
    // The return value marks the step to completion, not the state: with a target of 3 the calls
    // give false, false, true, and a fourth gives false again with the progress held at 3.
    EXPECT_TRUE(m().IncreaseChallengeData(T::PLAY_RUN)) << "the third run start completes it";
    EXPECT_TRUE(m().m_bDisplayAtNextRequest);
    EXPECT_FALSE(m().IncreaseChallengeData(T::PLAY_RUN)) << "complete stays complete";
    EXPECT_EQ(Progress(), (std::vector<int>{3, 0, 0}));
    EXPECT_FALSE(m().IncreaseChallengeData(T::UNLOCK_STADIUM)) << "a type not in the set";
    // The progress is in the save after the events alone; the test makes no separate call to store
    // it.
    EXPECT_EQ(save().GetDailyChallenges()[0].y, 3);
}

TEST_F(DailyChallengesTest, ARunCounterTypeIsNotIncreasedByAnEvent) {
    TutorialSet({T::PLAY_RUN, 3}, {T::EQUIP_STADIUM, 1}, {T::DISTANCE, 500});
    testing_support::LogCapture log;
    // DISTANCE is in the set and far from its target of 500, so the refusal comes from the way the
    // type is counted and not from a missing or finished challenge.
    EXPECT_FALSE(m().IncreaseChallengeData(T::DISTANCE));
    EXPECT_EQ(log.Count("Challenge (DISTANCE) is not designed to be increased here"), 1);
    EXPECT_EQ(Progress(), (std::vector<int>{0, 0, 0}));
}

TEST_F(DailyChallengesTest, WithinOneRunCompletesOnlyWhenOneRunReachesTheTarget) {
    // These three types are judged on the m_nTotal counters of a single run. Progress jumps from 0
    // to the target when a total reaches it, and partial values are not stored.
    TutorialSet({T::DISTANCE, 500}, {T::GEMS, 10}, {T::KNOCKOUTS_CHARGER, 2});
    run().StartNewRun();
    run().m_nTotalDistance = 300;
    run().m_nTotalGems = 9;
    EXPECT_FALSE(m().GetRunChallengeData()) << "a pause part-way";
    // Totals are running sums for the run, so 520 replaces 300 and is not added to it. 520 reaches
    // 500 and is recorded as 500, two knockouts meet the target of 2, and 9 gems leave the second
    // slot at 0.
    run().m_nTotalDistance = 520;
    run().m_nTotalKnockoutCharger = 2;
    EXPECT_TRUE(m().GetRunChallengeData()) << "the run's end, the run's totals kept across the pause";
    EXPECT_EQ(Progress(), (std::vector<int>{500, 0, 2}));

    // Added up, the two runs would give 18 gems and pass the target of 10. The two slots finished
    // earlier do not make the check return true again.
    run().StartNewRun();
    run().m_nTotalGems = 9;
    EXPECT_FALSE(m().GetRunChallengeData()) << "nine and nine are not ten in one run";
    EXPECT_EQ(Progress()[1], 0);
}

TEST_F(DailyChallengesTest, AcrossRunsAddsTheCountSinceTheLastCheckAtEveryCheck) {
    // The _TOTAL types read a different group of counters, m_nDistance, m_nSpinCount and
    // m_nKnockoutChargerCount, which hold only what happened since the last check.
    TutorialSet({T::DISTANCE_TOTAL, 2000}, {T::SPIN_TOTAL, 5}, {T::KNOCKOUTS_CHARGER_TOTAL, 4});
    run().StartNewRun();
    run().m_nDistance = 700;
    run().m_nSpinCount = 2;
    EXPECT_FALSE(m().GetRunChallengeData());
    // Without the zeroing the next check would add the same 700 again.
    EXPECT_EQ(run().m_nDistance, 0) << "the counts since the check are zeroed";
    // 700 + 800 gives 1500 of 2000, still open. Spins come to 2 + 9 = 11 and are cut to the target
    // of 5, which is what makes this check return true. Knockouts stand at 1 of 4.
    run().m_nDistance = 800;
    run().m_nSpinCount = 9;
    run().m_nKnockoutChargerCount = 1;
    EXPECT_TRUE(m().GetRunChallengeData());
    EXPECT_EQ(Progress(), (std::vector<int>{1500, 5, 1})) << "capped at the target";
}

TEST_F(DailyChallengesTest, NothingIsCountedWithoutChallenges) {
    run().m_nDistance = 700;
    EXPECT_FALSE(m().GetRunChallengeData());
    EXPECT_FALSE(m().IncreaseChallengeData(T::PLAY_RUN));
    // With no set to credit, the check leaves the counter as it was and does not consume it.
    EXPECT_EQ(run().m_nDistance, 700);
}

TEST_F(DailyChallengesTest, TheRewardWaitsOnceAllThreeAreCompleteUntilCollected) {
    // Targets of 1 let a single event finish a slot, so two events leave just the last slot open.
    TutorialSet({T::PLAY_RUN, 1}, {T::EQUIP_STADIUM, 1}, {T::OPEN_CHAR_SELECT, 1});
    m().IncreaseChallengeData(T::PLAY_RUN);
    m().IncreaseChallengeData(T::EQUIP_STADIUM);
    EXPECT_FALSE(m().RewardWaitingToBeCollected());
    // This index counts from 0, so 2 is the third slot, OPEN_CHAR_SELECT, which no event has
    // completed. GetChallengeType, by contrast, counts slots from 1.
    m().m_nPendingChallengeToSkip = 2;
    m().SkipChallenge();
    EXPECT_TRUE(m().IsChallengeComplete(2)) << "the video's skip completes the chosen slot";
    EXPECT_TRUE(m().RewardWaitingToBeCollected());
    // The collected flag in the save ends the wait, although the three challenges themselves stay
    // complete.
    save().SetDailyChallengeRewardCollected(true);
    EXPECT_FALSE(m().RewardWaitingToBeCollected());
}

// Sets -------------------------------------------------------------------------------------------

TEST_F(DailyChallengesTest, MissingTutorialOrDayOneRowsAreLoggedAndLeftAtRowZero) {
    // One tutorial row, one day-one row and one plain row: both fixed sets need three rows and
    // find a single one.
    Table({{T::PLAY_RUN, 1, true, false}, {T::DISTANCE, 10, false, true}, {T::GEMS, 5}});
    testing_support::LogCapture log;
    m().SetTutorialChallenges();
    EXPECT_EQ(log.Count("1 Tutorials Challenges Not Found!"), 1);
    // Slot 0 did find its tutorial row, which happens to be row 0, so the result looks the same as
    // three unfilled slots, and HasChallenges reports no set for it.
    EXPECT_EQ(Rows(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(m().HasChallenges());
    m().SetDay1Challenges();
    EXPECT_EQ(log.Count("1 Day 1 Challenges Not Found!"), 1);
    // The day-one row is row 1, which makes the filled slot visible beside the two left at 0.
    EXPECT_EQ(Rows(), (std::vector<int>{1, 0, 0}));
}

TEST_F(DailyChallengesTest, TheDayOneSetZeroesTheRunsTotals) {
    // Distance from before the set was assigned. Left standing, it would count towards a
    // single-run distance challenge at the next check.
    run().m_nTotalDistance = 400;
    m().SetDay1Challenges();
    EXPECT_EQ(Rows(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(run().m_nTotalDistance, 0);
}

TEST_F(DailyChallengesTest, ARedrawGivesThreeTypesNoneFromThePreviousSet) {
    save().SetFTUERunsComplete(true);
    m().DisplayDailyChallengeScreen();
    // Replaces the tutorial set, so the first redraw has the day-one types as its previous set.
    m().SetDay1Challenges();
    for (int draw = 0; draw < 50; ++draw) {
        SCOPED_TRACE(draw);
        std::set<T> previous;
        // Taken before the redraw, which overwrites the slots. Types are collected and not rows,
        // because another row of the same type would be a repeat too.
        for (int n = 1; n <= 3; ++n) previous.insert(m().GetChallengeType(n));
        m().RefreshDailyChallenges();
        std::set<T> types;
        for (int n = 1; n <= 3; ++n) {
            const T type = m().GetChallengeType(n);
            EXPECT_FALSE(previous.contains(type)) << cDailyChallengeManager::ChallengeName(type);
            // GetChallengeType takes slots from 1 while the array starts at 0, hence n - 1; x then
            // leads to the table row, whose flag shows that tutorial rows stay out of redraws.
            EXPECT_FALSE(m().m_DailyChallenges[static_cast<std::size_t>(m().m_CurrentDailyChallenges[n - 1].x)]
                             .m_TutorialChallenge);
            types.insert(type);
        }
        // A set drops duplicates, so three entries mean three different types.
        EXPECT_EQ(types.size(), 3u);
        EXPECT_EQ(Progress(), (std::vector<int>{0, 0, 0}));
    }
}

TEST_F(DailyChallengesTest, TheSameSeedDrawsTheSameSets) {
    const auto draws = [this] {
        // Seeding inside the lambda starts both calls from the same random sequence. Each collects
        // five sets of three rows, fifteen numbers compared in order.
        engine::Random::InitState(99);
        std::vector<int> rows;
        for (int i = 0; i < 5; ++i) {
            m().RefreshDailyChallenges();
            for (int r : Rows()) rows.push_back(r);
        }
        return rows;
    };
    EXPECT_EQ(draws(), draws());
}

TEST_F(DailyChallengesTest, ATableTooSmallToRedrawStillEndsDroppingTheRulesInOrder) {
    struct Case {
        const char* name;
        std::vector<Row> table;  // rows 0 to 2 are the previous set, as the first day's
        std::vector<int> rows;
        const char* logged;
    };
    // In the first case DISTANCE is the only type not in the previous set, so slot 0 gets row 3 or
    // 4. For slot 1 that type is taken, the previous-set rule is dropped, and rows 0 and 1 follow.
    // With a single type the rule against types already drawn falls as well, giving row 0 three
    // times. With tutorial rows only, nothing can be drawn and the slots end at row 0.
    const Case cases[] = {
        {"two rows besides the previous set's types",
         {{T::GEMS, 1, false, true}, {T::STARS, 1, false, true}, {T::SMASH, 1, false, true}, {T::DISTANCE, 1},
          {T::DISTANCE, 2}},
         {3, 0, 1},
         "repeats a type of the previous set"},
        {"a single type", {{T::GEMS, 1, false, true}, {T::GEMS, 2, false, true}, {T::GEMS, 3, false, true}}, {0, 0, 0},
         "or one already drawn"},
        {"tutorial rows only", {{T::GEMS, 1, true, false}, {T::STARS, 1, true, false}}, {0, 0, 0},
         "no row to draw outside the tutorial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table(c.table);
        // Makes rows 0 to 2 the previous set in the first two cases; the third has no day-one rows
        // to find.
        m().SetDay1Challenges();
        // Capturing starts after the setup, so messages about missing day-one rows cannot be taken
        // for the redraw's own.
        testing_support::LogCapture log;
        m().RefreshDailyChallenges();
        std::vector<int> rows = Rows();
        // The first slot's random draw may take either row of its type; the fallbacks decide the rest.
        if (rows[0] == 4) rows[0] = 3;
        EXPECT_EQ(rows, c.rows);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

// Remote rows ------------------------------------------------------------------------------------

TEST_F(DailyChallengesTest, RemoteRowsReplaceAndAppendByIndex) {
    Table({{T::DISTANCE, 100, true, false},
           {T::GEMS, 5, true, false},
           {T::STARS, 2, true, false},
           {T::SMASH, 3},
           {T::ONFIRE, 1}});
    // Rows are separated by bars and start with index, type, target and tutorial flag. Index 0
    // exists and is replaced; index 5 equals the table's size and is appended.
    m().ApplyRemoteChallenges("0,11,3,true,false|5,1,2000,false,false");
    // An ASSERT, because the checks below read element 5 and would run past the end of a shorter
    // table.
    ASSERT_EQ(m().m_DailyChallenges.size(), 6u);
    EXPECT_EQ(m().m_nDailyChallengeCount, 6);
    EXPECT_EQ(m().m_DailyChallenges[0].m_ChallengeType, T::PLAY_RUN);
    EXPECT_EQ(m().m_DailyChallenges[0].m_Quantity, 3);
    EXPECT_TRUE(m().m_DailyChallenges[0].m_TutorialChallenge);
    EXPECT_EQ(m().m_DailyChallenges[5].m_ChallengeType, T::DISTANCE_TOTAL);
    EXPECT_EQ(m().m_DailyChallenges[5].m_Quantity, 2000);
    EXPECT_FALSE(m().m_DailyChallenges[5].m_TutorialChallenge);

    // Later draws may choose the appended row: with the others' types taken it is the one left.
    Table({m().m_DailyChallenges[0], m().m_DailyChallenges[1], m().m_DailyChallenges[2], {T::SMASH, 3}, {T::SMASH, 4},
           m().m_DailyChallenges[5]});
    // Index 6 again equals the size, so this appends. Rows 0 to 2 carry the tutorial flag, which
    // leaves rows 3 to 6 for the redraws, and row 5 has to turn up at least once in 40 of them.
    m().ApplyRemoteChallenges("6,21,9,false,false");
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        m().RefreshDailyChallenges();
        for (int r : Rows()) drawn.insert(r);
    }
    EXPECT_TRUE(drawn.contains(5));
}

TEST_F(DailyChallengesTest, HostileRemoteRowsAreSkippedOrStopTheParse) {
    struct Case {
        const char* name;
        const char* value;
        std::size_t size;  // the table's size afterwards, from 3
        const char* logged;
    };
    // A value out of range costs only its own row: after index -1 the next row is still appended,
    // 3 to 4. Text that cannot be read ends the parse: in the missing-field case the first row is
    // appended, and the third, which would have made 5, is never reached. Index 9 is refused
    // because only the index equal to the size may append, so the table gets no holes.
    const Case cases[] = {
        {"index below 0", "-1,11,3,false,false|3,11,3,false,false", 4, "index below 0"},
        {"index past the end", "9,11,3,false,false", 3, "beyond the end"},
        {"type past the list", "3,26,3,false,false", 3, "not counted"},
        {"type NONE", "3,-1,3,false,false", 3, "not counted"},
        {"type NOT_USED_1", "3,6,3,false,false", 3, "not counted"},
        {"type NOT_USED_2", "3,10,3,false,false", 3, "not counted"},
        {"target 0", "3,11,0,false,false", 3, "target below 1"},
        {"target negative", "3,11,-5,false,false", 3, "target below 1"},
        {"a field missing stops the rest", "3,11,3,false,false|4,11,3|4,12,1,false,false", 4, "are not read"},
        {"not numeric stops the rest", "3,x,3,false,false|3,12,1,false,false", 3, "are not read"},
        {"past 32 bits stops the rest", "3,11,99999999999,false,false", 3, "are not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case, so that the sizes count from three rows and index 3 is the one
        // that appends.
        Table({{T::DISTANCE, 100, true, false}, {T::GEMS, 5, true, false}, {T::STARS, 2, true, false}});
        testing_support::LogCapture log;
        m().ApplyRemoteChallenges(c.value);
        EXPECT_EQ(m().m_DailyChallenges.size(), c.size);
        EXPECT_EQ(m().m_nDailyChallengeCount, static_cast<std::int32_t>(c.size));
        EXPECT_TRUE(log.Contains(c.logged));
        // Whatever the text, the rows that remain must have a type that can be counted and a
        // target of at least 1; a target of 0 would already be met at progress 0.
        for (const Row& row : m().m_DailyChallenges) {
            EXPECT_GE(row.m_Quantity, 1);
            EXPECT_NE(cDailyChallengeManager::Counting(row.m_ChallengeType), cDailyChallengeManager::eCounting::NEVER);
        }
    }
}

TEST_F(DailyChallengesTest, ASavedRowOutsideTheTableReadsAsNoneWithTargetOneLoggedOnce) {
    // Row 40 lies outside the table, while the other two saved rows are valid and must stay
    // usable.
    save().SetDailyChallenges({Point3(40, 0, 0), Point3(1, 0, 0), Point3(2, 0, 0)});
    const std::vector<Row> table = m().m_DailyChallenges;
    testing_support::LogCapture log;
    auto& world = engine::World::Current();
    // The table has to be in place before the new manager holds the saved rows against it, so it
    // is assigned inside the creation group.
    world.BeginCreationGroup();
    auto& again = engine::GameObject::Create("Again").AddComponent<cDailyChallengeManager>();
    again.m_DailyChallenges = table;
    world.EndCreationGroup();
    EXPECT_EQ(again.GetChallengeType(2), table[1].m_ChallengeType);
    EXPECT_EQ(again.GetChallengeType(1), T::NONE);
    EXPECT_EQ(again.GetChallengeQuantity(1), 1);
    EXPECT_EQ(again.GetChallengeProgressQuantityRemaining(1), 1);
    // The bad slot has been read several times by now, and the message must still appear only
    // once.
    EXPECT_EQ(log.Count("outside the challenge table"), 1);
}

// Countdown --------------------------------------------------------------------------------------

TEST_F(DailyChallengesTest, TheCountdownShowsTotalHoursMinutesAndSeconds) {
    struct Case {
        std::int32_t refreshMinutes;
        seconds after;
        const char* text;
    };
    // 18:52:51 is 67971 seconds; 86400 less that is 18429, or 5 h 7 min 9 s. 1565 minutes show as
    // 26 hours, since hours do not roll over into days. A refresh time of 0 or below counts as
    // 1440 minutes: one second after a refresh with 0 the text is 23:59:59. At the expiry and
    // beyond it, the text is a fixed zero form with its own spacing.
    const Case cases[] = {
        {1440, seconds{0}, "24h:00m:00s"},
        {1440, hours{18} + minutes{52} + seconds{51}, "05h:07m:09s"},
        {1565, seconds{0}, "26h:05m:00s"},
        {0, seconds{1}, "23h:59m:59s"},
        {-20, seconds{0}, "24h:00m:00s"},
        {60, minutes{60}, "0h : 0m : 0s"},
        {60, minutes{61}, "0h : 0m : 0s"},
    };
    // Until this is set the countdown text is empty, whatever the expiry.
    m().m_bFTUEComplete = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w.tweakables().m_nDailyChallengeRefreshTimeMinutes = c.refreshMinutes;
        // Sets a new expiry from the current time and the refresh minutes, so the time advanced by
        // earlier cases does not carry over.
        m().RefreshDailyChallenges();
        Advance(c.after);
        EXPECT_EQ(m().GetChallengeTimeRemainingString(), c.text);
    }
    w.tweakables().m_nDailyChallengeRefreshTimeMinutes = 1;
    m().RefreshDailyChallenges();
    // 60 - 90 = -30: the number runs on below zero, where the text stops at its zero form.
    Advance(seconds{90});
    EXPECT_DOUBLE_EQ(m().GetChallengeTimeRemaining(), -30.0) << "negative once past";
}

TEST_F(DailyChallengesTest, TheCountdownIsEmptyBeforeTheChallengeTutorialIsDone) {
    // Gives the manager an expiry, so that the empty text comes from the unfinished tutorial and
    // not from a missing set.
    m().RefreshDailyChallenges();
    EXPECT_EQ(m().GetChallengeTimeRemainingString(), "");
}

}  // namespace
