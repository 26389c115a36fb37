/*
 * Checks how cCamera moves through its title, intro, gameplay and death states, and how its
 * knockout shake behaves, by stepping a small world one frame at a time and reading the camera's
 * local position. The fixture gives the camera straight-line curves, so the expected pose at a
 * given frame can be worked out by hand. Tests pick a state with ResetCamera, trigger ShakeCamera
 * or PlayerDied, advance with Frames and compare with Rest. The last test uses its own world to
 * check which cameras are stacked when the run camera is enabled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/cCamera.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace {

using State = cCamera::eCamState;
using engine::AnimationCurve;
using engine::Vector3;

// Frames of 1/64 s, so that shake periods and sweep lengths fall on whole frames.
constexpr float kFrame = 1.f / 64.f;

struct CameraFixture : ::testing::Test {
    engine::World world;
    engine::GameObject* player = nullptr;
    engine::GameObject* props = nullptr;
    cCamera* camera = nullptr;

    // The random seed is fixed so that a run repeats exactly. Each Linear call takes start time,
    // start value, end time and end value: the intro offsets fall to 0 and its X rotation ends at
    // 15, so the sweep finishes on the resting pose, while the dying curves start at 0 and so
    // leave from it.
    CameraFixture() {
        engine::Random::InitState(3);
        world.BeginCreationGroup();
        player = &engine::GameObject::Create("Player");
        props = &engine::GameObject::Create("DistanceProps");
        auto& view = engine::GameObject::Create("RunCamera");
        view.transform().localRotation = engine::Quaternion::Euler(15, 0, 0);
        camera = &view.AddComponent<cCamera>();
        camera->m_Offset = {0.5f, 3, -5};
        camera->m_RunIntroAnimCurve_X = AnimationCurve::Linear(0, 2, 1, 0);
        camera->m_RunIntroAnimCurve_Y = AnimationCurve::Linear(0, -1, 1, 0);
        camera->m_RunIntroAnimCurve_Z = AnimationCurve::Linear(0, 8, 1, 0);
        camera->m_RunIntroAnimRotationCurve_X = AnimationCurve::Linear(0, 5, 1, 15);
        camera->m_RunIntroAnimRotationCurve_Y = AnimationCurve::Linear(0, 180, 1, 0);
        camera->m_PlayerDyingAnimCurve_Z = AnimationCurve::Linear(0, 0, 1, 3);
        camera->m_PlayerDyingAnimCurve_Y = AnimationCurve::Linear(0, 0, 1, -2);
        camera->m_PlayerDyingAnimRotationCurve_X = AnimationCurve::Linear(0, 0, 1, 10);
        camera->m_DistanceProps = props;
        world.EndCreationGroup();
        camera->m_Target = player;
    }
    // Time advances by n/64 s, which a float holds exactly, so 48 frames are precisely 0.75 s.
    void Frames(int n) { world.Run(n, kFrame); }
    Vector3 Position() const { return camera->transform().localPosition; }
    // The resting place behind the player.
    Vector3 Rest() const { return {0.5f, 3, player->transform().localPosition.z - 5}; }
    // The comparison is exact, so a shake step back has to restore the resting position itself,
    // not merely come near it. Rest reads only the player's z, so tests using it move the player
    // along z alone.
    bool Away() const { return Position() != Rest(); }
};

TEST_F(CameraFixture, KnockoutShakeUsesTheKnockoutSettings) {
    camera->ResetCamera(State::GAMEPLAY);
    camera->ShakeCamera();
    EXPECT_FLOAT_EQ(camera->m_fCameraShakeTotalTimer, 0.25f);
    EXPECT_FLOAT_EQ(camera->m_fCameraShakeStrength, 0.25f);
    EXPECT_FLOAT_EQ(camera->m_fCameraShakeTime, 0.04f) << "25 steps a second";
}

TEST_F(CameraFixture, ShakeAlternatesAwayAndBackThenComesToRest) {
    camera->m_fKnockoutShakeSpeed = 32;  // a step every two frames; 0.25 s is sixteen
    camera->ResetCamera(State::GAMEPLAY);
    camera->ShakeCamera();
    std::vector<int> away;
    // At 32 steps a second a step lasts 1/32 s, or two frames. Frames 1 and 2 are away, 3 and 4
    // back, and so on until 13 and 14 away, 15 and 16 back. Frames 17 to 24 show that nothing
    // moves afterwards.
    for (int frame = 1; frame <= 24; ++frame) {
        Frames(1);
        if (Away()) {
            away.push_back(frame);
            const Vector3 d = Position() - Rest();
            EXPECT_EQ(d.z, 0);
            EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y), 0.25f + 1e-5f);
        }
    }
    EXPECT_EQ(away, (std::vector<int>{1, 2, 5, 6, 9, 10, 13, 14}));
    EXPECT_EQ(camera->m_fCameraShakeTotalTimer, 0);
}

TEST_F(CameraFixture, SecondKnockoutDuringTheShakeRestartsIt) {
    camera->m_fKnockoutShakeSpeed = 32;
    camera->ResetCamera(State::GAMEPLAY);
    camera->ShakeCamera();
    Frames(8);
    camera->ShakeCamera();
    int lastAway = 0;
    for (int frame = 9; frame <= 40; ++frame) {
        Frames(1);
        if (Away()) lastAway = frame;
    }
    // A single shake is last away at frame 14, so anything past 16 must come from the second call.
    // That one starts after frame 8 and lasts sixteen frames, which puts its limit at frame 24.
    EXPECT_GT(lastAway, 16);
    EXPECT_LE(lastAway, 8 + 16);
}

TEST_F(CameraFixture, IntroSweepEndsInGameplayAfterItsTime) {
    camera->ResetCamera(State::TITLE);
    EXPECT_EQ(Position(), (Vector3{2.5f, 2, -5 + 8.f})) << "the title pose is the sweep's start";
    camera->ResetCamera(State::RUN_INTRO);
    // The sweep takes 1.5 s, or 96 frames, so after 95 it must still be running and one more frame
    // ends it.
    Frames(95);
    EXPECT_EQ(camera->m_CamState, State::RUN_INTRO);
    Frames(1);
    EXPECT_EQ(camera->m_CamState, State::GAMEPLAY);
    EXPECT_EQ(Position(), Rest());
    EXPECT_NEAR(camera->transform().localRotation.eulerAngles().x, 15, 1e-3);
}

TEST_F(CameraFixture, RetryOrContinueGoesStraightToGameplayBehindThePlayer) {
    camera->ResetCamera(State::TITLE);
    player->transform().localPosition.z = 40;
    camera->ResetCamera(State::GAMEPLAY);
    EXPECT_EQ(camera->m_CamState, State::GAMEPLAY);
    EXPECT_EQ(Position(), Rest());
    EXPECT_NEAR(camera->transform().localRotation.eulerAngles().x, 15, 1e-3);
    player->transform().localPosition.z = 52;
    Frames(1);
    EXPECT_EQ(Position(), Rest()) << "the camera follows the player up the field";
}

TEST_F(CameraFixture, TackleSweepRunsOnceAndThenHolds) {
    camera->ResetCamera(State::GAMEPLAY);
    camera->PlayerDied();
    EXPECT_EQ(camera->m_CamState, State::DEATH);
    Frames(48);  // half of the 1.5 s sweep
    // Halfway through, the Z curve from 0 to 3 gives 1.5 and the Y curve from 0 to -2 gives -1,
    // both added to the resting place.
    EXPECT_NEAR(Position().z, Rest().z + 1.5f, 1e-4);
    EXPECT_NEAR(Position().y, Rest().y - 1, 1e-4);
    camera->PlayerDied();
    EXPECT_EQ(camera->m_PlayerDyingCamAnimTimer, 0.75f) << "a second call does not restart the sweep";
    Frames(48);
    const Vector3 end = Position();
    EXPECT_NEAR(end.z, Rest().z + 3, 1e-4);
    // Moving the player now would shift a camera that still followed, so the unchanged position
    // proves that following has stopped.
    player->transform().localPosition.z += 10;
    Frames(10);
    EXPECT_EQ(Position(), end) << "after the sweep the camera stays where it is";
}

TEST_F(CameraFixture, FarSceneryKeepsItsWorldRotation) {
    props->transform().SetParent(&camera->transform());
    props->transform().SetRotation(engine::Quaternion::identity());
    camera->m_DistancePropsRotation = {0, 0, 0};
    camera->ResetCamera(State::RUN_INTRO);
    // Twenty of the 96 sweep frames leave the camera partly turned between 180 and 0 degrees. As
    // its child, the scenery would turn along unless its world rotation were restored.
    Frames(20);
    const Vector3 euler = props->transform().rotation().eulerAngles();
    for (float angle : {euler.x, euler.y, euler.z}) EXPECT_NEAR(std::fmod(angle + 360.f, 360.f), 0, 1e-2);
}

}  // namespace

// Enabling the run camera stacks the interface's camera on it and nothing else; without one set,
// the stack ends up empty.
TEST(CameraStackTest, EnablingStacksOnlyTheInterfaceCamera) {
    engine::World world;
    auto& ui = engine::GameObject::Create("UI").AddComponent<cUIManager>();
    auto& uiCamera = engine::GameObject::Create("UICamera").AddComponent<engine::Camera>();
    auto& stray = engine::GameObject::Create("Stray").AddComponent<engine::Camera>();
    auto& rig = engine::GameObject::Create("RunCamera");
    auto& view = rig.AddComponent<engine::Camera>();
    auto& run = rig.AddComponent<cCamera>();
    ASSERT_EQ(Main::UIManager.get(), &ui);

    // The cast gives both list elements the same pointer type, without which the loop could not
    // deduce one.
    for (engine::Camera* set : {&uiCamera, static_cast<engine::Camera*>(nullptr)}) {
        ui.m_UICamera = set;
        // The stack starts with a stray camera and the interface's own, so leftovers or a
        // duplicate would show up after enabling. Switching off first makes the next call a real
        // change to enabled.
        view.cameraStack = {&stray, &uiCamera};
        run.SetEnabled(false);
        run.SetEnabled(true);
        std::vector<engine::Camera*> stacked;
        for (const auto& c : view.cameraStack) stacked.push_back(c.get());
        EXPECT_EQ(stacked, set ? std::vector<engine::Camera*>{set} : std::vector<engine::Camera*>{});
    }
}
