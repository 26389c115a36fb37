/*
 * Checks how the gem counter and the star meter reconcile a balance that changes at once with a
 * displayed number that follows later. A test announces an amount with DelayGems or DelayStars,
 * starts a particle burst and then lets the balance event arrive; the counter holds the announced
 * amount back until particles land. A change that was not announced starts a timed count instead,
 * visible as m_fTimer above 0. Events come either from the dealer in the game-flow world or from
 * direct calls to the handlers, and the tests then step the current world in fixed frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/UI/cCollectableUiObjectAnimation.h"
#include "game/UI/cCollectableUiObjectParticle.h"
#include "game/UI/cGemDisplay.h"
#include "game/UI/cLockerKeyMeter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "tests/game/GameFlowWorld.h"

namespace {

using engine::GameObject;
using Event = cCurrencyDealer::EventType;

constexpr const char* kParticle = "Tests/CounterParticle";
// The tenth of a second between two particles is five of these frames, so their arrivals can be
// told apart by sampling once a frame.
constexpr float kFrame = 0.02f;

// The counters built by hand on inactive objects, so every field is set before they wake; the
// particles fly 0.1 s out and 0.1 s home, a tenth of a second apart.
struct CountersTest : ::testing::Test {
    gameflow::GameFlowWorld flow;

    CountersTest() {
        flow.Start();
        flow.StepUntilStoreInitialised();
        // Registered before any counter is built, because the burst component finds its particle
        // by this name when it fills its pool.
        engine::Templates::Register(kParticle, [](GameObject& root) {
            auto& particle = root.AddComponent<cCollectableUiObjectParticle>();
            particle.m_fExplosionDuration = 0.1f;
            particle.m_fDelayDuration = 0;
            particle.m_fHomingDuration = 0.1f;
            // One template serves both counters: the parent lookups pick up whichever counter the
            // particle's holder belongs to.
            particle.m_GemDisplay = root.GetComponentInParent<cGemDisplay>();
            particle.m_LockerMeter = root.GetComponentInParent<cLockerKeyMeter>();
        });
    }

    // Adding a half before the cast rounds to the nearest frame count, so a quotient just under a
    // whole number does not lose a frame: 1 s gives 50 frames, and kFrame itself gives one.
    static void Seconds(float s) { engine::World::Current().Run(static_cast<int>(s / kFrame + 0.5f), kFrame); }

    static cCollectableUiObjectAnimation& Bursts(GameObject& on, std::int32_t poolSize) {
        auto& bursts = on.AddComponent<cCollectableUiObjectAnimation>();
        bursts.m_nParticleCount = poolSize;
        bursts.m_ParticleHolder = &on;
        bursts.m_OriginalStartTransform = &GameObject::Create("Start", &on.transform());
        bursts.m_OriginalEndTransform = &GameObject::Create("End", &on.transform());
        bursts.m_ParticleExample = kParticle;
        return bursts;
    }

    cGemDisplay& Gems(std::int32_t poolSize = 15) {
        GameObject& object = GameObject::Create("GemCounter");
        object.SetActive(false);
        auto& counter = object.AddComponent<cGemDisplay>();
        counter.m_ValueText = &GameObject::Create("Value", &object.transform()).AddComponent<engine::Label>();
        counter.m_GemCollectAnim = &Bursts(object, poolSize);
        // Waking fills the particle pool and subscribes to the dealer, which answers with the
        // balance immediately, so the label, the burst and the pool size must be in place by now.
        object.SetActive(true);
        return counter;
    }

    cLockerKeyMeter& Stars() {
        GameObject& object = GameObject::Create("StarMeter");
        object.SetActive(false);
        auto& meter = object.AddComponent<cLockerKeyMeter>();
        meter.m_MeterImage = &GameObject::Create("Fill", &object.transform()).AddComponent<engine::Image>();
        meter.m_BarFullObject = &GameObject::Create("Full", &object.transform());
        meter.m_CollectableAnimation = &Bursts(object, 15);
        object.SetActive(true);
        return meter;
    }
};

TEST_F(CountersTest, HalvesRoundToTheEvenNeighbour) {
    const std::vector<std::pair<float, int>> cases = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},  {3.5f, 4}, {-0.5f, 0},
                                                      {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(engine::Mathf::RoundToInt(value), expected) << value;

    // Halfway through a straight count the uncounted rest is a half: 5 leaves 2, 3 leaves 2.
    for (const auto& [amount, rest] : std::vector<std::pair<int, int>>{{5, 2}, {3, 2}, {-5, -2}}) {
        cGemDisplay& counter = Gems();
        // With a one-second count, two quarter-second frames stop at the middle: 5 has 2.5 left
        // and shows 2, 3 has 1.5 left and shows 2, and -5 has -2.5 left and shows -2.
        counter.m_fChangeTime = 1;
        counter.restartAnimation(amount);
        // Quarter-second frames land exactly on the half.
        engine::World::Current().Run(2, 0.25f);
        EXPECT_EQ(counter.m_nAnimRemainingValue, rest) << amount;
        engine::Destroy(counter.gameObject());
        Seconds(kFrame);
    }
}

TEST_F(CountersTest, ADelayedGemBurstReleasesEvenSharesAsEachParticleArrives) {
    cGemDisplay& counter = Gems();
    const std::int32_t opening = flow.gems().BalanceToReport();
    EXPECT_EQ(counter.m_nReportedBalance, opening) << "the dealer answers the subscription at once";

    // The announcement has to precede the deposit. The balance event is compared with the
    // announced 7, and a match leaves the number alone until the particles release it.
    counter.DelayGems(7);
    counter.m_GemCollectAnim->PlayAnimation(5);
    flow.gems().DepositReward(7, "Test");
    EXPECT_EQ(counter.m_nReportedBalance, opening + 7);
    EXPECT_EQ(counter.ShownValue(), opening) << "the balance event of the delayed amount leaves the number";
    EXPECT_EQ(counter.m_fTimer, 0);

    std::vector<std::int32_t> shares;
    for (int frame = 0; frame < 60; ++frame) {
        const std::int32_t before = counter.m_nDelayedValue;
        Seconds(kFrame);
        if (counter.m_nDelayedValue != before) shares.push_back(before - counter.m_nDelayedValue);
    }
    // The shares fit dividing what is still held by the particles still to land, rounded down:
    // 7/5, 6/4 and 5/3 give 1, then 4/2 and 2/1 give 2. The last particle therefore leaves no
    // remainder.
    EXPECT_EQ(shares, (std::vector<std::int32_t>{1, 1, 1, 2, 2}));
    EXPECT_EQ(counter.m_GemCollectAnim->GetActiveParticleCount(), 0);
    EXPECT_EQ(counter.ShownValue(), opening + 7);
    EXPECT_EQ(counter.m_ValueText->text(), std::to_string(opening + 7));
}

TEST_F(CountersTest, BalanceEventsCountOnlyChangesThatWereNotAnnounced) {
    struct Case {
        Event type;
        std::int32_t delayed;
        std::int32_t change;
        bool counts;
    };
    // A change counts when it differs from the announced amount: 7 against 7 is held back, while 5
    // against 7 starts a count. An opening balance is shown without a count.
    const std::vector<Case> cases = {
        {Event::UPDATED_BALANCE, 0, 3, true},
        {Event::UPDATED_BALANCE, 7, 7, false},
        {Event::UPDATED_BALANCE, 7, 5, true},
        {Event::OPENING_BALANCE, 0, 4, false},
    };
    for (const Case& c : cases) {
        cGemDisplay& counter = Gems();
        counter.OnGemEvent(Event::OPENING_BALANCE, 20);
        if (c.delayed) counter.DelayGems(c.delayed);
        counter.OnGemEvent(c.type, 20 + c.change);
        EXPECT_EQ(counter.m_fTimer > 0, c.counts) << c.delayed << " " << c.change;
        EXPECT_EQ(counter.m_nLastDelayedChange, 0) << "the next event compares against nothing";
        // Without particles in flight the held amount is released by hand.
        counter.m_nAnimRemainingValue = 0;
        // With the running count cleared as well, the release alone has to bring the number to the
        // new balance; the second that follows leaves time for it to settle.
        counter.m_fTimer = 0;
        counter.ReleaseDelayedGems();
        Seconds(1);
        EXPECT_EQ(counter.ShownValue(), 20 + c.change);
        engine::Destroy(counter.gameObject());
        Seconds(kFrame);
    }
}

// Particle i goes to slot i % 3 and starts after i tenths of a second, so a burst of five uses
// slots 0, 1, 2, 0, 1 and the later start times overwrite the earlier ones.
TEST_F(CountersTest, ABurstLargerThanThePoolTakesOverTheOldestParticles) {
    cGemDisplay& counter = Gems(3);
    cCollectableUiObjectAnimation& bursts = *counter.m_GemCollectAnim;
    ASSERT_EQ(bursts.m_ParticlePool.size(), 3u);
    EXPECT_EQ(bursts.GetActiveParticleCount(), 0) << "the pool waits inactive";

    bursts.PlayAnimation(5);
    EXPECT_EQ(bursts.GetActiveParticleCount(), 3);
    // The index names the next slot to use: 5 % 3 = 2.
    EXPECT_EQ(bursts.m_ParticleIndex, 2);
    // Slots 0 and 1 were restarted by the fourth and fifth particles.
    EXPECT_FLOAT_EQ(bursts.m_ParticlePool[0]->m_fStartDuration, 0.3f);
    EXPECT_FLOAT_EQ(bursts.m_ParticlePool[1]->m_fStartDuration, 0.4f);
    EXPECT_FLOAT_EQ(bursts.m_ParticlePool[2]->m_fStartDuration, 0.2f);
    // The 0.2 is one flight out and home; the 0.5 is five start gaps of 0.1.
    EXPECT_FLOAT_EQ(bursts.GetTotalDuration(5), 0.2f + 0.5f);
    EXPECT_FLOAT_EQ(bursts.GetTotalDuration(0), 0.2f + 0.5f) << "0 means the default burst of 5";
}

TEST_F(CountersTest, DisablingACounterDropsWhatItHeldAndShowsTheBalanceWhenBack) {
    cGemDisplay& counter = Gems();
    const std::int32_t opening = counter.m_nReportedBalance;
    counter.DelayGems(4);
    counter.m_GemCollectAnim->PlayAnimation(0);
    flow.gems().DepositReward(4, "Test");
    // Now a held amount, flying particles and a running count all exist, so the zeros checked
    // after disabling show that each was dropped.
    counter.restartAnimation(2);

    counter.gameObject().SetActive(false);
    EXPECT_EQ(counter.m_nDelayedValue, 0);
    EXPECT_EQ(counter.m_nAnimRemainingValue, 0);
    EXPECT_EQ(counter.m_fTimer, 0);
    EXPECT_EQ(counter.m_GemCollectAnim->GetActiveParticleCount(), 0);

    flow.gems().DepositReward(3, "Test");
    EXPECT_EQ(counter.m_nReportedBalance, opening + 4) << "no events while disabled";
    // Enabling subscribes again, and the opening balance that arrives includes the 3 deposited in
    // the meantime.
    counter.gameObject().SetActive(true);
    EXPECT_EQ(counter.ShownValue(), opening + 7);
    EXPECT_EQ(counter.m_fTimer, 0) << "the opening balance is shown at once";
}

TEST_F(CountersTest, StarCountsStopAtTheLimit) {
    struct Case {
        std::int32_t opening;
        std::int32_t updated;
        bool counts;
        std::int32_t shownAtOnce;
        bool fullAfter;
    };
    // The meter's limit is the tuning's star count (85).
    const std::vector<Case> cases = {
        {50, 60, true, 50, false},   // below the limit
        {80, 90, true, 80, true},    // counts past the limit while the fill stays full
        {90, 95, false, 95, true},   // already at or above: no count
        {95, 70, true, 85, false},   // a drop counts down from the limit
    };
    cLockerKeyMeter& meter = Stars();
    meter.OnAwake();
    // The rows below are worked out for a limit of 85, so another tuning value stops the test
    // here.
    ASSERT_EQ(Main::Stars->Limit, 85);
    for (const Case& c : cases) {
        // The opening event replaces the previous row's balance, which lets one meter serve all
        // rows.
        meter.OnStarEvent(Event::OPENING_BALANCE, c.opening);
        meter.OnStarEvent(Event::UPDATED_BALANCE, c.updated);
        EXPECT_EQ(meter.m_fTimer > 0, c.counts) << c.opening << " -> " << c.updated;
        EXPECT_EQ(meter.ShownValue(), c.shownAtOnce) << c.opening << " -> " << c.updated;
        Seconds(1);
        EXPECT_EQ(meter.ShownValue(), c.updated);
        // The fill is clamped while the number is not: 60 fills 60/85, about 0.71, whereas 90
        // shows as 90 with a full bar.
        EXPECT_FLOAT_EQ(meter.m_MeterImage->fillAmount(), std::min(1.f, static_cast<float>(c.updated) / 85.f));
        EXPECT_EQ(meter.m_BarFullObject->activeSelf(), c.fullAfter) << c.opening << " -> " << c.updated;
    }
}

// Unlike the gem burst, the amount is not split: the first arrival releases all 6, and later ones
// find nothing held.
TEST_F(CountersTest, EveryStarParticleCarriesTheWholeAmountSoTheFirstReleasesIt) {
    cLockerKeyMeter& meter = Stars();
    meter.OnStarEvent(Event::OPENING_BALANCE, 10);
    meter.DelayStars(6);
    meter.m_CollectableAnimation->PlayAnimationWithValue(6);
    meter.OnStarEvent(Event::UPDATED_BALANCE, 16);
    EXPECT_EQ(meter.ShownValue(), 10);

    std::vector<std::int32_t> releases;
    for (int frame = 0; frame < 60; ++frame) {
        const std::int32_t before = meter.m_nDelayedValue;
        Seconds(kFrame);
        if (meter.m_nDelayedValue != before) releases.push_back(before - meter.m_nDelayedValue);
    }
    EXPECT_EQ(releases, std::vector<std::int32_t>{6});
    EXPECT_EQ(meter.ShownValue(), 16);
}

}  // namespace
