/*
 * Checks how the player runs, steers and speeds up by stepping a world frame by frame. The fixture
 * builds the managers and the field inside one creation group, takes the player from the game
 * manager, and runs one frame to reach the title. The tests then call Play to begin a run and
 * steer it either with scripted gestures or by calling the player's input methods directly.
 * Results are read from the player's fields and from the run data. Timings are given in frames of
 * 1/60 s, so how many steps are taken, and in what order, matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "framework/RemoteData/cRemoteData.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/Scenes/FieldData.h"
#include "platform/android/DesktopActivity.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"

using State = cGameManager::eState;
using Gesture = engine::ScriptedInput::Gesture;

namespace {

constexpr float kFrame = 1 / 60.f;

// The run's objects as the main scene lays them out (input, pools, generation, the player) with the
// tuning values and the game manager; no obstacle sets, so nothing stands in the player's way.
struct RunFixture : ::testing::Test {
    engine::World world;
    cRunningBack* player = nullptr;
    cObjectGenerationManager* gen = nullptr;

    RunFixture() {
        engine::Random::InitState(7);
        android::DesktopActivity::Install();
        engine::Screen::SetSize(1080, 1920);
        world.BeginCreationGroup();
        engine::Scene& scene = engine::SceneManager::GetActiveScene();
        scene.CreateObject("TweakablesManager").AddComponent<cTweakablesManager>();
        scene.CreateObject("GameManager").AddComponent<cGameManager>();
        AddFieldObjects(scene);
        world.EndCreationGroup();
        player = Main::GameManager->m_RunningBack.get();
        gen = Main::ObjectGenerationManager.get();
        // Emptied before the first step, so generation has no set to place from the very first
        // frame.
        gen->m_Sets.clear();
        gen->m_bFTUEComplete = true;
        world.Step(kFrame);  // starts; the game manager enters the title
    }
    void Play() { Main::GameManager->StartState(State::LEVEL_STARTING); }
    void Swipes(std::vector<Gesture> gestures) {
        // The world takes ownership of the input source. Gestures carry absolute frame numbers, so
        // callers add their offsets to Frame().
        world.SetInputSource(std::make_unique<engine::ScriptedInput>(std::move(gestures)));
    }
    static Gesture Swipe(int frame, engine::Vector2 direction) {
        Gesture g;
        g.frame = frame;
        g.kind = Gesture::Kind::Swipe;
        g.direction = direction;
        return g;
    }
    int Frame() const { return engine::Time::frameCount(); }
    cRunData& Run() const { return *Main::GameManager->m_RunData; }
    // The condition is tested before each step, so nothing runs if it already holds. It is
    // evaluated again after the loop and must therefore have no side effects. The limit stops a
    // condition that never comes true from hanging the test.
    void RunUntil(const std::function<bool()>& done, int limit = 100000) {
        for (int i = 0; i < limit && !done(); ++i) world.Step(kFrame);
        ASSERT_TRUE(done());
    }
};

}  // namespace

TEST_F(RunFixture, SwipesChangeLaneSpinOutwardsAndJumpAsTheCurvesSay) {
    Play();
    ASSERT_TRUE(player->m_Running);
    ASSERT_EQ(player->m_nTargetLane, 0);
    const int f = Frame();
    // The same swipe to the right is sent twice: the first changes lane, and the second, made in
    // the outer lane, becomes a spin. The second upward swipe falls in the middle of the jump.
    Swipes({Swipe(f + 1, {1, 0}), Swipe(f + 20, {1, 0}), Swipe(f + 60, {0, 1}), Swipe(f + 70, {0, 1})});

    world.Run(2, kFrame);  // the swipe is reported on its second frame
    EXPECT_EQ(player->m_nTargetLane, 1);
    world.Run(5, kFrame);
    // The frame that reported the swipe and these five make six frames, or 0.1 s. The exact
    // comparison shows that the glide ends on the lane itself and not just near it.
    EXPECT_EQ(player->m_Position.x, 1.f);  // one lane in 0.1 s
    EXPECT_TRUE(player->IsSettled());

    // A spin outwards from lane 1: out to 2.1 units at half time, back by 0.5 s, then the window.
    while (Frame() < f + 21) world.Step(kFrame);
    ASSERT_TRUE(player->m_bSpinning);
    float widest = 0;
    int frames = 0;
    // The cap of 60 frames, twice the expected length, ends the loop if the spin never does.
    while (player->m_bSpinning && frames < 60) {
        world.Step(kFrame);
        widest = std::max(widest, player->m_Position.x);
        ++frames;
    }
    // The position is sampled once per frame and may miss the exact peak of 3.1, hence the
    // tolerance.
    EXPECT_NEAR(widest, 1 + 2.1f, 0.02f);
    EXPECT_NEAR(frames * kFrame, 0.5f, 2 * kFrame);
    // A spin is a detour: the player comes back to the lane it left, and the target lane is not
    // moved.
    EXPECT_EQ(player->m_Position.x, 1.f);
    EXPECT_TRUE(player->IsKnockoutWindowOpen());
    world.Run(16, kFrame);
    EXPECT_FALSE(player->IsKnockoutWindowOpen());
    EXPECT_EQ(Run().m_nRunTotalSpins, 1);

    // A jump lasts a second; a second upward swipe during it does nothing.
    while (Frame() < f + 62) world.Step(kFrame);
    ASSERT_TRUE(player->m_bJumping);
    world.Run(30, kFrame);
    EXPECT_TRUE(player->m_bJumping);
    // About half a second has passed since the jump began. A restart by the second swipe would
    // leave the timer near 0.35, so 0.45 tells the two apart.
    EXPECT_GT(player->m_JumpTimer, 0.45f);  // not restarted by the swipe at f + 70
    world.Run(31, kFrame);
    EXPECT_FALSE(player->m_bJumping);
    EXPECT_EQ(player->m_Position.x, 1.f);
}

TEST_F(RunFixture, ASwipeWhileGlidingIsStoredAndTheLatestOneWins) {
    Play();
    player->ProcessSwipe(0, {500, 900}, {800, 900});
    // One frame is well short of the 0.1 s glide, so the next swipes arrive while the player is
    // still between lanes.
    world.Step(kFrame);
    ASSERT_FALSE(player->IsSettled());
    player->ProcessSwipe(0, {500, 900}, {800, 900});  // would spin in lane 1
    player->ProcessSwipe(0, {800, 900}, {500, 900});  // replaces it: back to lane 0
    // Only one input is stored, as a direction: -1 is left, and 0 means that nothing is waiting.
    EXPECT_EQ(player->m_nStackedInput, -1);
    // The stored swipe is used once the glide is over, which clears it and moves the target from
    // lane 1 back to 0.
    RunUntil([&] { return player->m_nStackedInput == 0; });
    EXPECT_EQ(player->m_nTargetLane, 0);
    EXPECT_FALSE(player->m_bSpinning);
}

TEST_F(RunFixture, SpeedLevelsBeginAtTheDistancesTheyGive) {
    Play();
    const auto& levels = player->m_RunningSpeedLevels;
    ASSERT_GE(levels.size(), 3u);
    // Levels join up: each of these two starts at the speed where the one before it ends, so there
    // is no jump in speed at the change.
    EXPECT_EQ(levels[1].m_fMinSpeed, levels[0].m_fMaxSpeed);
    for (int level = 1; level <= 2; ++level) {
        const int start = levels[static_cast<std::size_t>(level)].m_nLevelStartDistance;
        // Stopping one unit short shows that the old level holds right up to the start distance of
        // the new one.
        RunUntil([&] { return Run().m_nRunTotalDistance >= start - 1; });
        EXPECT_EQ(player->m_nCurrentSpeedLevel, level - 1);
        RunUntil([&] { return Run().m_nRunTotalDistance >= start; });
        EXPECT_EQ(player->m_nCurrentSpeedLevel, level) << "at " << start;
    }
    // The second level climbs from the first's top speed towards its own.
    EXPECT_GE(player->m_fRunningSpeed, levels[1].m_fMaxSpeed - 0.01f);
    EXPECT_LT(player->m_fRunningSpeed, levels[2].m_fMaxSpeed);
    // Once the level's climbing time is used up, the speed equals its maximum exactly.
    RunUntil([&] { return player->m_fTimeInCurrentSpeedLevel >= levels[2].m_fTimeToMaxSpeed; });
    EXPECT_FLOAT_EQ(player->m_fRunningSpeed, levels[2].m_fMaxSpeed);
}

TEST_F(RunFixture, AfterAContinueTheSpeedClimbsFromZeroAndTheLevelWaits) {
    Play();
    // Three seconds into the level the player is moving, so the zero below must come from
    // ContinueRunning.
    RunUntil([&] { return player->m_fTimeInCurrentSpeedLevel >= 3; });
    player->m_Running = false;
    player->ContinueRunning();
    EXPECT_EQ(player->m_fRunningSpeed, 0.f);
    Run().m_nRunTotalDistance = 100000;  // past every level's start
    // After 1.5 s the climb is still under way. The distance alone would allow a higher level, but
    // no level change may happen until the climb is over.
    world.Run(90, kFrame);
    EXPECT_EQ(player->m_nCurrentSpeedLevel, 0);
    EXPECT_LT(player->m_fRunningSpeed, player->m_RunningSpeedLevels[0].m_fMaxSpeed);
    // 181 frames in all, just over three seconds, are enough to finish the climb.
    world.Run(91, kFrame);
    EXPECT_FALSE(player->m_bRecoveringSpeed);
    EXPECT_FLOAT_EQ(player->m_fRunningSpeed, player->m_RunningSpeedLevels[0].m_fMaxSpeed);
    EXPECT_EQ(player->m_nCurrentSpeedLevel, 1);  // in the frame the climb ended, one level at a time
}

TEST_F(RunFixture, AFrameThatCoversSeveralUnitsHandsOnlyTheLastOne) {
    Play();
    // At a speed of 8 or more, the half-second frame below covers about four units, several more
    // than a normal frame.
    RunUntil([&] { return player->m_fRunningSpeed >= 8; });
    const int before = Run().m_nRunTotalDistance;
    const float z = player->m_Position.z;
    world.Step(0.5f);
    EXPECT_GE(player->m_Position.z - z, 3.f);
    // The distance counts units handed over and not ground covered, so it rises by one although at
    // least three units went by.
    EXPECT_EQ(Run().m_nRunTotalDistance, before + 1);
    // The stored position catches up with the player at once, so the skipped units are not handed
    // over in later frames.
    EXPECT_EQ(player->m_nRoundedZPosition, static_cast<int>(player->m_Position.z));
}

TEST_F(RunFixture, TapsNeverSteerAndEndTheTackleWait) {
    int taps = 0;
    player->OnFingerTap.Add([&](engine::Vector2) { ++taps; });
    Play();
    // The finger goes up where it went down, so this counts as a tap: the event is raised once and
    // the lane stays the same.
    player->ProcessTapUp(0, {500, 900}, {500, 900});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(player->m_nTargetLane, 0);

    player->m_Running = false;
    Main::GameManager->StartState(State::DYING);
    // The same tap is sent twice, first with input locked and then unlocked. Only the second may
    // leave the dying state, so the lock must be released before the wait can be ended.
    player->m_bInputLocked = true;
    player->ProcessTapDown(0, {500, 900});
    EXPECT_EQ(Main::GameManager->GetState(), State::DYING);
    player->m_bInputLocked = false;
    player->ProcessTapDown(0, {500, 900});
    EXPECT_NE(Main::GameManager->GetState(), State::DYING);
}

TEST_F(RunFixture, RemoteSpeedLevelsAddLevelsOrAreRejectedWhole) {
    auto& data = engine::GameObject::Create("RemoteData").AddComponent<Kelvane::RemoteData::cRemoteData>();
    const auto before = player->m_RunningSpeedLevels;
    testing_support::LogCapture log;
    // The first entry is acceptable on its own, as the second call below shows. Finding level 0
    // unchanged therefore proves that nothing is written unless the whole list is valid.
    data.SetData("<tweakables><playerSpeedLevels>0,11,2,0|9,30,1,5000</playerSpeedLevels></tweakables>");
    Kelvane::RemoteData::cRemoteDataManager::RemoteDataProcessed.Raise(data, "tweakables");
    EXPECT_EQ(player->m_RunningSpeedLevels.size(), before.size());
    EXPECT_EQ(player->m_RunningSpeedLevels[0].m_fMaxSpeed, before[0].m_fMaxSpeed);
    EXPECT_TRUE(log.Contains("\"playerSpeedLevels\" is malformed"));

    const auto n = static_cast<int>(before.size());
    // An entry begins with the index of the level it sets. An index equal to the current count,
    // such as n here, adds a level at the end, while 0 changes the first one.
    data.SetData("<tweakables><playerSpeedLevels>0,11,2,0|" + std::to_string(n) +
                 ",30.5,1.5,5000</playerSpeedLevels></tweakables>");
    Kelvane::RemoteData::cRemoteDataManager::RemoteDataProcessed.Raise(data, "tweakables");
    ASSERT_EQ(player->m_RunningSpeedLevels.size(), before.size() + 1);
    EXPECT_EQ(player->m_RunningSpeedLevels[0].m_fMaxSpeed, 11.f);
    EXPECT_EQ(player->m_RunningSpeedLevels[0].m_fMinSpeed, before[0].m_fMinSpeed);  // the minimum stays
    const auto& added = player->m_RunningSpeedLevels.back();
    EXPECT_EQ(added.m_fMaxSpeed, 30.5f);
    // An entry holds no minimum speed, so an existing level keeps its own and an added one has
    // zero.
    EXPECT_EQ(added.m_fMinSpeed, 0.f);
    EXPECT_EQ(added.m_nLevelStartDistance, 5000);
    // The index of the last level has to follow the longer list: with n levels before, the new one
    // sits at n.
    EXPECT_EQ(player->m_nFinalSpeedLevelIndex, n);
}
