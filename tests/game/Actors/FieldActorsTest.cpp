/*
 * Runs field actors and the player's audio, effects and skin colours in a small engine world, and
 * checks what they leave behind: positions, live flags, animator values and active objects. The
 * defender tests share one fixture, which instantiates a template, places it, sets its speed and
 * hands it to a stepper; running the world then reaches each defender through that stepper's frame
 * update. The field templates have to be registered before one is instantiated by name. The other
 * tests build what they need themselves, and the golf cart's pulse is checked as a plain function
 * of its arguments, without a world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Gameplay/Character/cCharacterAudio.h"
#include "game/Gameplay/Character/cCharacterEffects.h"
#include "game/Gameplay/Character/cSkinColours.h"
#include "game/Gameplay/Misc/cDefender.h"
#include "game/Gameplay/Misc/cGolfCart.h"
#include "game/Gameplay/Misc/cHighScoreMarker.h"
#include "game/Scenes/FieldData.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {

using engine::GameObject;

// Steps the defenders each frame, as object generation does during a run.
class DefenderStepper : public engine::Component {
public:
    // Borrowed pointers in the order of placement. Defenders that have been knocked over stay in
    // the list and are still stepped, so the tests also cover updates after a fall.
    std::vector<cDefender*> defenders;
    void Update() override {
        for (cDefender* d : defenders) d->DefenderUpdate();
    }
};

// The world is a member, so it exists before the constructor body creates the stepper's object in
// it, and every test starts with a fresh one.
struct DefenderFixture : ::testing::Test {
    engine::World world;
    DefenderStepper* stepper = nullptr;

    // The fixed seed makes random choices repeat from run to run.
    DefenderFixture() {
        engine::Random::InitState(11);
        RegisterFieldTemplates();
        stepper = &GameObject::Create("Stepper").AddComponent<DefenderStepper>();
    }
    // Position comes before Setup, and the defender joins the stepper last, so its first update
    // finds it placed and with its speed. A speed of 0 gives a standing defender; a positive one
    // runs towards smaller z.
    cDefender& Place(const char* prefab, float x, float z, float speed) {
        GameObject* object = engine::Templates::Instantiate(prefab);
        object->transform().localPosition = {x, 0, z};
        auto* defender = object->GetComponent<cDefender>();
        defender->Setup(speed);
        stepper->defenders.push_back(defender);
        return *defender;
    }
    float Z(const cDefender& d) const { return d.transform().localPosition.z; }
    // Turns seconds into whole frames at 60 a second. Adding 0.5 before the cast rounds to the
    // nearest frame, so a product just below a whole number does not lose one: 0.5 s gives 30.5,
    // cut to 30.
    void Seconds(float s) { world.Run(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(DefenderFixture, StandingDefenderIdlesAndNeverMoves) {
    cDefender& d = Place(FieldTemplates::kDefender, 0, 20, 0);
    EXPECT_TRUE(d.IsLive());
    EXPECT_EQ(d.m_Animator->GetFloat("IdleBlend"), 1);
    Seconds(2);
    EXPECT_EQ(Z(d), 20);
    EXPECT_TRUE(d.m_Animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(DefenderFixture, ChargersRushAtTheirSpeedWithTheirFireShowing) {
    for (float speed : {12.f, 13.5f, 15.f}) {
        // The x term gives each charger its own lane: speeds 12, 13.5 and 15 stand at x -2, -0.5
        // and 1.
        cDefender& c = Place(FieldTemplates::kCharger, -2 + speed - 12, 60, speed);
        EXPECT_TRUE(c.m_bCharger);
        EXPECT_TRUE(c.m_OnFirePFX->activeSelf());
        EXPECT_EQ(c.m_Material->GetFloat("_OnFire"), 0.5f);
    }
    Seconds(1);
    // After one second the three should be at z 48, 46.5 and 45, which shows that each keeps its
    // own speed.
    for (cDefender* c : stepper->defenders) EXPECT_NEAR(Z(*c), 60 - c->m_fChargeSpeed, 1e-3);
}

TEST_F(DefenderFixture, RunnerCatchingASlowerDefenderKnocksItOverAndRunsOn) {
    cDefender& fast = Place(FieldTemplates::kDefender, 0, 14, 6);
    cDefender& slow = Place(FieldTemplates::kDefender, 0, 10, 2);
    // The gap of 4 closes at 6 - 2 = 4 a second, so they meet within the first second and the rest
    // of the run shows the aftermath.
    Seconds(2);
    EXPECT_FALSE(slow.IsLive()) << "the one nearer the player falls";
    EXPECT_TRUE(fast.IsLive());
    const float before = Z(fast);
    Seconds(0.5f);
    EXPECT_LT(Z(fast), before);
}

TEST_F(DefenderFixture, ChargerBashesThroughADefenderAndIgnoresChargers) {
    cDefender& charger = Place(FieldTemplates::kCharger, 1, 20, 12);
    cDefender& other = Place(FieldTemplates::kCharger, 1, 16, 0);
    cDefender& defender = Place(FieldTemplates::kDefender, 1, 8, 0);
    bool bashed = false;
    // The charger covers the 12 units to the defender in about 60 frames, passing the other
    // charger on the way; 90 frames is the limit if no hit comes.
    for (int frame = 0; frame < 90 && defender.IsLive(); ++frame) {
        world.Step(1 / 60.f);
        // Overwritten on each step, so after the loop it holds the trigger's state from the very
        // frame in which the defender fell.
        bashed = charger.m_Animator->IsTriggerSet(charger.ANIM_CHARGEBASH);
    }
    EXPECT_FALSE(defender.IsLive());
    EXPECT_TRUE(bashed);
    EXPECT_TRUE(charger.IsLive());
    EXPECT_TRUE(other.IsLive()) << "chargers pass through chargers";
}

TEST_F(DefenderFixture, CelebrationStopsRunnersAndPutsOutChargers) {
    cDefender& standing = Place(FieldTemplates::kDefender, 0, 10, 0);
    cDefender& runner = Place(FieldTemplates::kDefender, 2, 30, 5);
    cDefender& charger = Place(FieldTemplates::kCharger, -2, 50, 12);
    for (cDefender* d : {&standing, &runner, &charger}) d->Celebrate();
    EXPECT_EQ(standing.m_Animator->GetFloat("CelebrateBlend"), 1);
    EXPECT_EQ(runner.m_fChargeSpeed, 0);
    EXPECT_TRUE(runner.IsLive());
    EXPECT_FALSE(charger.IsLive());
    EXPECT_FALSE(charger.m_OnFirePFX->activeSelf());
    const float z = Z(runner);
    Seconds(1);
    EXPECT_EQ(Z(runner), z);
}

TEST_F(DefenderFixture, KnockedOverDefenderIsNoLongerLiveAndIgnoresMoreHits) {
    cDefender& d = Place(FieldTemplates::kDefender, 0, 10, 3);
    d.Collided(false, 1);
    EXPECT_FALSE(d.IsLive());
    EXPECT_FALSE(d.m_Collider->isLive());
    const float blend = d.m_Animator->GetFloat("TackledBlend");
    // The second hit uses different arguments, so handling it again would show in the blend or the
    // tackle trigger.
    d.Collided(true, 0);
    EXPECT_EQ(d.m_Animator->GetFloat("TackledBlend"), blend);
    EXPECT_FALSE(d.m_Animator->IsTriggerSet(d.ANIM_TACKLE));
}

TEST(DefenderFall, TackledBlendFallsToTheSideOfTheBlow) {
    engine::World world;
    engine::Random::InitState(5);
    // The blend is drawn at random from two values a side, so repeated draws are checked against
    // both.
    for (int i = 0; i < 50; ++i) {
        const float left = cDefender::TackledBlend(-1);
        EXPECT_TRUE(left == 0.5f || left == 0.66f);
        const float right = cDefender::TackledBlend(1);
        EXPECT_TRUE(right == 0.83f || right == 1.f);
    }
}

TEST(GolfCartPulse, StartsHalfWayAndQuickensInTheLastFifth) {
    struct Case {
        float timer;
        bool pulses;
        float low, high;
    };
    // With a duration of 5 the limits are 2.5 and 1: 2.6 gives no pulse, 2.4 the slow one and 0.9
    // the quick one.
    const Case cases[] = {{5, false, 0, 0},         {2.6f, false, 0, 0},      {2.4f, true, 1.5f, 2.2f},
                          {1.1f, true, 1.5f, 2.2f}, {0.9f, true, 1.3f, 1.7f}, {0.1f, true, 1.3f, 1.7f}};
    for (const Case& c : cases) {
        for (float t : {0.f, 0.13f, 0.37f, 0.9f}) {
            const auto scale = cGolfCart::PulseScale(c.timer, 5, t);
            ASSERT_EQ(scale.has_value(), c.pulses) << c.timer;
            if (scale) {
                EXPECT_GE(*scale, c.low);
                EXPECT_LE(*scale, c.high);
            }
        }
    }
    // Peaks: the half-way pulse every 0.7 s, the last fifth's every 0.2 s.
    EXPECT_NEAR(*cGolfCart::PulseScale(2, 5, 0.35f), 1.5f + 0.7f, 1e-5);
    // One period after the first peak: 0.35 + 0.7 = 1.05.
    EXPECT_NEAR(*cGolfCart::PulseScale(2, 5, 1.05f), 1.5f + 0.7f, 1e-5);
    EXPECT_NEAR(*cGolfCart::PulseScale(0.5f, 5, 0.1f), 1.3f + 0.4f, 1e-5);
    EXPECT_NEAR(*cGolfCart::PulseScale(0.5f, 5, 0.3f), 1.3f + 0.4f, 1e-5);
    // A full quick period brings the scale back to its low point.
    EXPECT_NEAR(*cGolfCart::PulseScale(0.5f, 5, 0.2f), 1.3f, 1e-5);
}

TEST(HighScoreMarker, CheersWhenThePlayerPassesAndHidesWhenPooled) {
    engine::World world;
    RegisterFieldTemplates();
    GameObject* marker = engine::Templates::Instantiate(FieldTemplates::kHighScoreMarker);
    auto* cheer = marker->GetComponent<cHighScoreMarker>()->m_HighScorePFX.get();
    GameObject& runner = GameObject::Create("Runner");
    runner.AddComponent<engine::Rigidbody>();
    runner.AddComponent<engine::CapsuleCollider>().center = {0, 0.9f, 0};
    runner.transform().localPosition = {0, 0, 0.1f};
    world.Step(1 / 60.f);
    EXPECT_FALSE(cheer->activeSelf()) << "only the player sets it off";

    // The runner leaves and a step passes before it gets the tag, so its return counts as a new
    // contact and not as the earlier overlap continuing.
    runner.transform().localPosition.z = 50;
    world.Step(1 / 60.f);
    runner.SetTag("Player");
    runner.transform().localPosition.z = 0.1f;
    world.Step(1 / 60.f);
    EXPECT_TRUE(cheer->activeSelf());
    marker->SetActive(false);
    EXPECT_FALSE(cheer->activeSelf());
}

TEST(CharacterAudio, PositiveLinesKeepTheirDistance) {
    engine::World world;
    auto& audio = GameObject::Create("Player").AddComponent<cCharacterAudio>();
    audio.m_PositiveVO.Add(cAudioManager::eSound::VO_POSITIVE_SLAM_01);
    audio.m_PositiveVOPriorityDelay = 2;
    // Tells whether a line played by the change in its timestamp; a refused call must leave that
    // untouched, or the waits below would start again.
    const auto played = [&](bool priority) {
        const float before = audio.m_fTimeAtLastPositiveVO;
        audio.TryPlayPositiveVO(priority, false);
        return audio.m_fTimeAtLastPositiveVO != before;
    };
    // The first line needs the 6 s distance too, so the clock runs to 7 s. The next tries come 1 s
    // after that line, where both kinds are refused, and 2.5 s after it, where the priority delay
    // of 2 has passed but the 6 s have not.
    world.Run(7 * 60);
    EXPECT_TRUE(played(false));
    world.Run(60);
    EXPECT_FALSE(played(false)) << "within 6 s";
    EXPECT_FALSE(played(true)) << "within the priority delay";
    world.Run(90);
    EXPECT_FALSE(played(false));
    EXPECT_TRUE(played(true)) << "a priority line after the priority delay";
    // The test adds nothing to these three lists, so the component fills them itself.
    EXPECT_EQ(audio.m_GruntVO.GetNumberOfElements(), 9);
    EXPECT_EQ(audio.m_GruntSmashVO.GetNumberOfElements(), 9);
    EXPECT_EQ(audio.m_TackleSFX.GetNumberOfElements(), 4);
}

TEST(CharacterEffects, BurstsComeFromThePoolAndStayWhereTheyStarted) {
    engine::World world;
    GameObject& player = GameObject::Create("Player");
    auto& effects = player.AddComponent<cCharacterEffects>();
    for (int i = 0; i < 2; ++i) {
        GameObject& burst = GameObject::Create("CollisionFX", &player.transform());
        burst.SetActive(false);
        effects.m_CollisionPool.emplace_back(&burst);
    }
    player.transform().localPosition = {1, 0, 10};
    effects.PlayEffect(cCharacterEffects::eEffect::COLLISION);
    player.transform().localPosition = {0, 0, 20};
    effects.PlayEffect(cCharacterEffects::eEffect::COLLISION);
    // Moves the player once more after both bursts, so a burst still attached to it would be seen
    // away from its starting point.
    player.transform().localPosition = {0, 0, 30};
    GameObject& first = *effects.m_CollisionPool[0];
    GameObject& second = *effects.m_CollisionPool[1];
    EXPECT_TRUE(first.activeSelf());
    EXPECT_EQ(first.transform().parent(), nullptr);
    EXPECT_EQ(first.transform().position(), (engine::Vector3{1, 0, 10}));
    EXPECT_EQ(second.transform().position(), (engine::Vector3{0, 0, 20}));
    EXPECT_EQ(effects.m_CollisionPoolIndex, 0) << "the index cycles through the pool";

    effects.StopAllEffects();
    // Stopping must also reattach the bursts at the player's position, or the next use would start
    // from the old place.
    for (GameObject* burst : {&first, &second}) {
        EXPECT_FALSE(burst->activeSelf());
        EXPECT_EQ(burst->transform().parent(), &player.transform());
        EXPECT_EQ(burst->transform().position(), player.transform().position());
    }
}

TEST(CharacterEffects, StadiumWithoutARunningTrailIsQuietlySkipped) {
    engine::World world;
    GameObject& player = GameObject::Create("Player");
    world.BeginCreationGroup();
    auto& effects = player.AddComponent<cCharacterEffects>();
    GameObject& trail = GameObject::Create("RunningFX", &player.transform());
    trail.SetActive(false);
    // The default stadium's entry is null, so playing and stopping must cope with it; the snowy
    // trail is there to show that no other stadium's effect is used instead.
    effects.m_StadiumFX = {{eStadiums::DEFAULT, nullptr}, {eStadiums::SNOWY, &trail}};
    world.EndCreationGroup();
    effects.PlayEffect(cCharacterEffects::eEffect::RUNNING);
    effects.StopEffect(cCharacterEffects::eEffect::RUNNING);
    effects.StopAllEffects();
    EXPECT_FALSE(trail.activeSelf()) << "without a stadium manager the default stadium is equipped";
}

TEST(SkinColours, DrawsFollowTheWeightsAndAnEmptyTableGivesWhite) {
    engine::World world;
    world.BeginCreationGroup();
    auto& skins = GameObject::Create("SkinColours").AddComponent<cSkinColours>();
    skins.m_SkinColours = {{{1, 0, 0}, 3}, {{0, 1, 0}, 1}, {{0, 0, 1}, 0}};
    world.EndCreationGroup();
    int red = 0, green = 0;
    // The weights 3, 1 and 0 make a bag of 4, so 400 draws are exactly 100 cycles and the counts
    // can be compared exactly. A number of draws that 4 does not divide would end inside a cycle
    // and leave the counts to chance.
    for (int i = 0; i < 400; ++i) {
        const engine::Color c = skins.GetRandomColor();
        EXPECT_NE(c, (engine::Color{0, 0, 1})) << "a weight of 0 is never drawn";
        red += c == engine::Color{1, 0, 0};
        green += c == engine::Color{0, 1, 0};
    }
    EXPECT_EQ(red, 300) << "each cycle of the bag holds every colour its weight times";
    EXPECT_EQ(green, 100);

    auto& empty = GameObject::Create("Empty").AddComponent<cSkinColours>();
    EXPECT_EQ(empty.GetRandomColor(), engine::Color::white());
    EXPECT_EQ(empty.GetDeterministicColor(), engine::Color::white());
}

}  // namespace
