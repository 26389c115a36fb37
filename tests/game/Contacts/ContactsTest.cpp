/*
 * Plays short stretches of a run and checks what contact with defenders, chargers, dummies, logos,
 * golf carts, gems and stars does to the game state, the on-fire bar and the run's counters. The
 * fixture brings a run into play; a test then takes an object from the pool, puts it at or just
 * ahead of the player and steps frames so that the contact is handled. Positions are read from the
 * player at the moment of placing, because the run moves on with each step. Results are read back
 * through the managers that Main points to, so the order of placing, stepping and checking
 * matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cCharacterEffects.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Gameplay/Misc/cDefender.h"
#include "game/Gameplay/Misc/cGolfCart.h"
#include "game/Gameplay/Misc/cTrainingDummy.h"
#include "game/Gameplay/cCamera.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cObjectPooling.h"
#include "game/Scenes/ActorData.h"
#include "game/Scenes/FieldData.h"
#include "game/Scenes/PageContent.h"
#include "game/UI/cOnFireBar.h"
#include "modules/Store/cBoundedCurrencyDealer.h"
#include "modules/Store/cCurrencyDealer.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "tests/game/GameFlowWorld.h"

namespace {

using eState = cGameManager::eState;
using engine::GameObject;
using engine::Vector3;

// The run as the main scene builds it (game manager, field, player, actors, store models, the run
// page with its on-fire meter), started and put into play with the tutorial done. Nothing is placed
// by generation: each test places what the player meets, and generation only steps the defenders.
class ContactsFixture : public ::testing::Test {
protected:
    // flow is already built when this body runs, so the current world is the one it owns. The seed
    // is fixed before anything is created, which keeps the random draws the same from one test run
    // to the next.
    ContactsFixture() {
        engine::Random::InitState(20240611);
        auto& world = engine::World::Current();
        engine::Scene& scene = engine::SceneManager::GetActiveScene();
        world.BeginCreationGroup();
        GameObject::Create("GameManager").AddComponent<cGameManager>();
        AddFieldObjects(scene);
        AddActorObjects(scene);
        PageContent::Find(cPage::ePage::GAMEPLAY_SCREEN)(GameObject::Create("RunPage"));
        world.EndCreationGroup();
        flow.Step();
        // Read only after the first frame has run with the new objects. The pointer does not own
        // the player, which lives in the world held by flow.
        player = Main::GameManager->m_RunningBack.get();
        Main::ObjectGenerationManager->m_bFTUEComplete = true;
        // Only the player's own reference to generation is dropped. Main::ObjectGenerationManager
        // stays set, and the tests still read its on-fire flag.
        player->m_ObjectGenerationManager.Reset();
        Main::GameManager->StartState(eState::LEVEL_STARTING);
        // Thirty frames take the run from LEVEL_STARTING to PLAYING. A test that places an object
        // sooner would meet a player who is not yet running.
        flow.Step(30);
    }

    cRunData& run() const { return *Main::GameManager->m_RunData; }
    cOnFireBar& bar() const { return *Main::GameManager->m_OnFireBar; }
    eState State() const { return Main::GameManager->GetState(); }
    Vector3 At() const { return player->transform().localPosition; }

    // An object of the pool placed in the field's space; its pool's height is kept.
    GameObject& Put(eObjectTypes type, float x, float z) {
        engine::Transform* t = Main::ObjectPooling->Pop(type);
        // The height of 0 is relative to the object's parent, so a pool with an offset of its own
        // keeps it.
        t->localPosition = {x, 0, z};
        return t->gameObject();
    }
    // A defender (or charger) on the player, live, standing or running at `speed`.
    cDefender& Defender(eObjectTypes type, float dz = 0.2f, float speed = 0) {
        // The component is used unchecked, so the type must be one whose objects carry a
        // cDefender. With the default dz the defender stands 0.2 ahead, close enough for contact
        // on the next frame.
        auto* d = Put(type, At().x, At().z + dz).GetComponent<cDefender>();
        d->Setup(speed);
        return *d;
    }
    // Spins outwards from the current lane and steps until the spin time has passed `share` of the
    // spin, or (SpinPast) until the spin has ended and its knockout window is open.
    void SpinTo(float share) {
        // Passes -1 from lane 0 and 1 from any other lane, so a test can spin several times
        // without shifting to the same side each time. The loop also stops when the spin ends, so
        // a share that is never reached cannot hang the test.
        player->LaneShift(player->m_nTargetLane == 0 ? -1 : 1);
        while (player->m_bSpinning && player->m_fSpinCurveValue < share) flow.Step();
    }
    void SpinPast() {
        player->LaneShift(player->m_nTargetLane == 0 ? -1 : 1);
        while (player->m_bSpinning) flow.Step();
    }
    // The spin comes first and the defender is placed afterwards, at the position the player has
    // reached by then. The single step handles the contact while the window after the spin is
    // still open.
    void KnockOut(eObjectTypes type = eObjectTypes::DEFENDER) {
        SpinPast();
        Defender(type);
        flow.Step();
    }

    // Declared before the player pointer because it owns the world that the player lives in.
    gameflow::GameFlowWorld flow;
    cRunningBack* player = nullptr;
};

TEST_F(ContactsFixture, ADefenderInTheLaneTacklesThePlayer) {
    ASSERT_EQ(State(), eState::PLAYING);
    ASSERT_TRUE(player->m_Running);
    ASSERT_TRUE(player->m_PlayerAnimator);
    // Long enough for the looping run state to have passed the end of its first cycle.
    while (player->m_PlayerAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.5f) flow.Step();
    // Placed 12 units ahead at speed 0, so it is the player's running that closes the gap.
    auto& d = *Put(eObjectTypes::DEFENDER, At().x, At().z + 12).GetComponent<cDefender>();
    d.Setup(0);
    // The limit of 600 frames, ten seconds at 60 a second, makes a missed contact fail the check
    // below instead of looping forever.
    for (int frame = 0; frame < 600 && State() == eState::PLAYING; ++frame) flow.Step();
    EXPECT_EQ(State(), eState::DYING);
    EXPECT_FALSE(player->m_Running);
    EXPECT_EQ(run().m_nDeathDefender, 1);
    EXPECT_FALSE(d.IsLive()) << "it tackled";
    EXPECT_EQ(Main::GameManager->m_Camera->m_CamState, cCamera::eCamState::DEATH);
    // The run state has looped past 1 and is still the current state on this frame. A death check
    // that looked at normalizedTime alone would take the tackle for finished here, which is what
    // the IsDead check below guards.
    EXPECT_GT(player->m_PlayerAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1) << "still the run state";
    EXPECT_FALSE(player->IsDead()) << "the tackle has not played yet";

    // Placed right on the player while the game is DYING, so the contact itself is certain and
    // only the state can keep the count at 1.
    Defender(eObjectTypes::DEFENDER, 0);
    flow.Step();
    EXPECT_EQ(run().m_nDeathDefender, 1) << "a tackle while not running does nothing";
    flow.Step(120);
    EXPECT_NE(State(), eState::DYING) << "the game moves on once the tackle has played out";
}

TEST_F(ContactsFixture, TheSpinsSecondHalfAndTheMomentAfterKnockOut) {
    // One moment of contact: share is how far the spin has gone, after asks for the window behind
    // the spin instead and leaves share unused, and knocksOut is the expected result.
    struct Case {
        const char* when;
        float share;
        bool after;
        bool knocksOut;
    };
    // The tackle ends the run, so it comes last.
    const Case cases[] = {
        {"second half", 0.75f, false, true}, {"just after", 0, true, true}, {"first half", 0.2f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        if (c.after) SpinPast();
        else SpinTo(c.share);
        // Counted anew for each case, since the fixture and its counters are shared by the whole
        // loop.
        const int knockouts = run().m_nKnockoutCount;
        cDefender& d = Defender(eObjectTypes::DEFENDER, 0);
        flow.Step();
        EXPECT_FALSE(d.IsLive());
        EXPECT_EQ(run().m_nKnockoutCount, knockouts + (c.knocksOut ? 1 : 0));
        EXPECT_EQ(State(), c.knocksOut ? eState::PLAYING : eState::DYING);
        // A tackle has ended the run, so there is no spin left to wait for. After a knockout the
        // loop below waits until both the spin and its window are over, so that neither protects
        // the player in the next case.
        if (!c.knocksOut) break;
        while (player->m_bSpinning || player->m_StoppedSpinningInvinsibleTimer > 0) flow.Step();
    }
}

TEST_F(ContactsFixture, ThreeKnockoutsSetThePlayerOnFireAndContactThenSmashes) {
    // Each knockout adds one stage: two leave the bar at 2 without fire, and the third lights it.
    KnockOut();
    KnockOut();
    EXPECT_FALSE(player->m_bOnFire);
    EXPECT_EQ(bar().m_nCurrentOnFireStage, 2);
    KnockOut();
    EXPECT_TRUE(player->m_bOnFire);
    EXPECT_EQ(player->transform().localScale, (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_TRUE(player->m_CharacterEffects->m_OnFire_FX->activeSelf());
    EXPECT_EQ(run().m_nRunTotalOnFire, 1);
    EXPECT_TRUE(Main::ObjectGenerationManager->m_bUseOnFireRates);

    while (player->m_StoppedSpinningInvinsibleTimer > 0) flow.Step();
    // Placed after the spin's window has closed, so the fire alone decides the contact. Inside the
    // window it could have been counted as a knockout.
    cDefender& d = Defender(eObjectTypes::DEFENDER, 0);
    flow.Step();
    EXPECT_FALSE(d.IsLive());
    EXPECT_EQ(State(), eState::PLAYING);
    EXPECT_EQ(run().m_nSmashCount, 1);
    EXPECT_EQ(run().m_nKnockoutCount, 3) << "a smash is not a knockout";

    // Five seconds at 60 frames a second, enough to outlast the fire, after which the bar starts
    // again from stage 0.
    flow.Step(5 * 60);
    EXPECT_FALSE(player->m_bOnFire) << "the fire burns for its duration";
    EXPECT_EQ(bar().m_nCurrentOnFireStage, 0);
}

TEST_F(ContactsFixture, AChargerKnockedOutFillsTheBarAtOnce) {
    // One ordinary knockout first, so the bar is not yet near full. Two defenders would only reach
    // stage 2, so the fire must come from the charger.
    KnockOut();
    KnockOut(eObjectTypes::CHARGER);
    EXPECT_TRUE(player->m_bOnFire);
    EXPECT_EQ(run().m_nKnockoutChargerCount, 1);
    // The charger counts here as well as in its own counter: one defender and one charger make 2.
    EXPECT_EQ(run().m_nKnockoutCount, 2);
}

TEST_F(ContactsFixture, TheLogoSetsThePlayerOnFireAtOnceAndStaysOnTheField) {
    GameObject& logo = Put(eObjectTypes::GK_LOGO, At().x, At().z + 0.2f);
    flow.Step();
    EXPECT_TRUE(player->m_bOnFire);
    EXPECT_TRUE(bar().m_GKLogo);
    // Objects that are taken drop below -5, as the golf cart and the gems do, so a height above -1
    // shows that the logo is still lying on the field.
    EXPECT_GT(logo.transform().localPosition.y, -1) << "the logo is not taken off the field";

    flow.Step(60);
    // Read after a second of burning. A logo that restarted the fire would lift the timer above
    // this value, while one that is ignored lets it go on falling.
    const float left = bar().GetTimer();
    Put(eObjectTypes::GK_LOGO, At().x, At().z + 0.2f);
    flow.Step();
    EXPECT_LT(bar().GetTimer(), left) << "a logo while on fire changes nothing";
}

TEST_F(ContactsFixture, TheGolfCartCarriesThePlayerFasterForItsDuration) {
    cGolfCart& cart = *Main::GameManager->m_GolfCart;
    GameObject& pickup = Put(eObjectTypes::GOLF_CART, At().x, At().z + 0.3f);
    flow.Step();
    ASSERT_TRUE(cart.IsRiding());
    // The pickup goes out of sight below the field as soon as it is taken; the cart being ridden
    // is a separate object held by the game manager.
    EXPECT_LT(pickup.transform().localPosition.y, -5);
    // The player is lifted by 1 for the ride and must be back at 0 when it ends.
    EXPECT_EQ(At().y, 1);
    EXPECT_EQ(player->m_nTargetLane, 0);
    EXPECT_TRUE(player->m_bInputLocked);
    // With the player's own collider off, the contacts during the ride have to come through the
    // cart.
    EXPECT_FALSE(player->gameObject().GetComponent<engine::CapsuleCollider>()->enabled());
    flow.Step(30);
    // The velocity is a distance per frame, hence the division by 60. The ride multiplies it by
    // 1.4, and the last check of this test expects the plain value again.
    EXPECT_NEAR(player->m_Velocity.z, player->m_fRunningSpeed / 60 * 1.4f, 1e-4);
    EXPECT_NEAR(cart.m_GolfCart->transform().position().z, player->transform().position().z - 0.5f, 1e-4);

    // Placed 1.2 ahead and given five frames, since the moving cart has to reach it first.
    cDefender& d = Defender(eObjectTypes::DEFENDER, 1.2f);
    flow.Step(5);
    EXPECT_FALSE(d.IsLive()) << "the cart smashes through";
    EXPECT_EQ(State(), eState::PLAYING);
    EXPECT_EQ(run().m_nKnockoutCount, 0);
    EXPECT_EQ(bar().m_nCurrentOnFireStage, 0) << "a smash by the cart fills no bar";

    // Both lie to the side, the star by 0.5 and the gem by 1, and are still collected within one
    // frame.
    GameObject& star = Put(eObjectTypes::STAR, At().x + 0.5f, At().z + 0.8f);
    GameObject& gem = Put(eObjectTypes::GEM, At().x + 1, At().z + 0.8f);
    flow.Step();
    EXPECT_LT(star.transform().localPosition.y, -5);
    EXPECT_LT(gem.transform().localPosition.y, -5);
    EXPECT_EQ(Main::Stars->collectedAmount, 1);
    EXPECT_EQ(run().m_nRunTotalStars, 1);
    EXPECT_EQ(Main::Gems->collectedAmount, 1);
    EXPECT_EQ(run().m_nRunTotalGems, 0) << "the cart's gems are collected but not counted in the run";

    // The 300 frames come on top of the 36 already stepped since the pickup, which is enough for
    // the ride to run out.
    flow.Step(5 * 60);
    EXPECT_FALSE(cart.IsRiding());
    EXPECT_EQ(At().y, 0);
    EXPECT_FALSE(player->m_bInputLocked);
    EXPECT_TRUE(player->gameObject().GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_NEAR(player->m_Velocity.z, player->m_fRunningSpeed / 60, 1e-4);
}

TEST_F(ContactsFixture, TheGolfCartIsIgnoredWhileOnFire) {
    // The fire is lit through the bar directly, so no logo lies on the field and the cart pickup
    // is the only contact.
    bar().StartOnGKLogoFire(true);
    Put(eObjectTypes::GOLF_CART, At().x, At().z + 0.3f);
    flow.Step();
    EXPECT_FALSE(Main::GameManager->m_GolfCart->IsRiding());
}

TEST_F(ContactsFixture, GemsAndStarsAreHeldAsCollected) {
    // Taken before the pickup, so that the later comparison does not depend on the balance a new
    // save begins with.
    const int gemsBanked = Main::Gems->PersistedBalance();
    GameObject& gem = Put(eObjectTypes::GEM, At().x, At().z + 0.3f);
    flow.Step();
    // Placed after a step of its own, at the player's new position, so each item is met on a
    // separate frame.
    GameObject& star = Put(eObjectTypes::STAR, At().x, At().z + 0.3f);
    flow.Step();
    EXPECT_LT(gem.transform().localPosition.y, -5);
    EXPECT_LT(star.transform().localPosition.y, -5);
    EXPECT_EQ(Main::Gems->collectedAmount, 1);
    EXPECT_EQ(Main::Gems->PersistedBalance(), gemsBanked) << "held until the run banks them";
    EXPECT_EQ(Main::Stars->collectedAmount, 1);
    EXPECT_EQ(run().m_nRunTotalGems, 1);
    EXPECT_EQ(run().m_nRunTotalStars, 1);
    EXPECT_EQ(run().m_nStarCount, 1);
    EXPECT_EQ(run().m_nTotalStars, 1);
}

TEST_F(ContactsFixture, AChargerRunsAtThePlayer) {
    cDefender& c = *Put(eObjectTypes::CHARGER, At().x, At().z + 60).GetComponent<cDefender>();
    c.Setup(13);
    const float start = c.transform().localPosition.z;
    flow.Step(60);
    // Sixty frames at speed 13 bring it 13 units closer, towards negative z. It starts 60 units
    // away, so this is measured before the two meet.
    EXPECT_NEAR(c.transform().localPosition.z, start - 13, 1e-3);
    for (int frame = 0; frame < 300 && State() == eState::PLAYING; ++frame) flow.Step();
    EXPECT_EQ(State(), eState::DYING);
    // Deaths by charger have their own counter, apart from the one for standing defenders.
    EXPECT_EQ(run().m_nDeathCharger, 1);
}

TEST_F(ContactsFixture, TheTrainingDummyNeverTackles) {
    // Met without a spin, the dummy must neither end the run nor fill the bar.
    GameObject& dummy = Put(eObjectTypes::TRAINING_DUMMY, At().x, At().z + 0.2f);
    flow.Step();
    EXPECT_EQ(State(), eState::PLAYING);
    EXPECT_EQ(bar().m_nCurrentOnFireStage, 0);

    // The same contact inside the window after a spin counts as a knockout for the bar and adds
    // one stage.
    SpinPast();
    Put(eObjectTypes::TRAINING_DUMMY, At().x, At().z + 0.2f);
    flow.Step();
    EXPECT_EQ(bar().m_nCurrentOnFireStage, 1) << "a knocked-over dummy fills the bar";
    EXPECT_TRUE(dummy.GetComponent<cTrainingDummy>()->m_Animator);
}

}  // namespace
