/*
 * Runs an animator through a small player controller, frame by frame, and checks which state it is
 * in and what happened on the way. The fixture puts an Animator and a Receiver on one object
 * inside a World. Tests set parameters, step the world, then read the state info of layer 0.
 * Journal behaviours append state entries, ends and exits to one shared list, while Receiver
 * counts the messages sent by clip events. Parameters take effect when the world steps, whereas
 * Play changes the state without a step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

// Shared by all Journal instances, so entries from different states land in one sequence and their
// relative order can be compared. The fixture's constructor clears it, because a global would
// otherwise carry entries from one test into the next.
std::vector<std::string> g_journal;

class Journal final : public StateMachineBehaviour {
public:
    explicit Journal(std::string tag) : m_tag(std::move(tag)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { g_journal.push_back("enter " + m_tag); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override {
        // Updates keep coming while a finished clip stays in its state, so m_ended limits the
        // entry to one. It is not reset on entry: an instance reports its end once in its life,
        // even if the state is entered again.
        if (s.normalizedTime >= 1 && !m_ended) {
            m_ended = true;
            g_journal.push_back("ended " + m_tag);
        }
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { g_journal.push_back("exit " + m_tag); }

private:
    std::string m_tag;
    bool m_ended = false;
};

class Receiver final : public Component {
public:
    void Awake() override {
        // The clip event on Run names this message as a string, so the two spellings must match
        // for lands to count.
        RegisterMessage("PlayLandSFX", [this](const std::string&) { ++lands; });
    }
    int lands = 0;
};

// Idle (looping) -> Run on the trigger "Run"; Tackled from any state on "Tackled", one second long,
// then Down after its exit time; the float "Blend" above 0.5 sends Run to Sprint.
std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>("Player");
    c->AddParameter("Run", AnimatorControllerParameterType::Trigger);
    c->AddParameter("Tackled", AnimatorControllerParameterType::Trigger);
    c->AddParameter("Blend", AnimatorControllerParameterType::Float);
    c->AddParameter("OnFire", AnimatorControllerParameterType::Bool);
    c->AddState("Idle", 2.f, true)
        .AddBehaviour<Journal>("idle")
        .AddTransition({"Run", {{AnimatorConditionMode::If, "Run"}}});
    auto& run = c->AddState("Run", 0.5f, true);
    // The event sits 0.25 s into a looping clip of 0.5 s, so it comes round at 0.25 s, 0.75 s and
    // so on after Run is entered.
    run.clip.events.push_back({0.25f, "PlayLandSFX", ""});
    run.AddTransition({"Sprint", {{AnimatorConditionMode::Greater, "Blend", 0.5f}}});
    c->AddState("Sprint", 1.f, true);
    // No conditions, only an exit time, which is counted in clip lengths: 1.5 on a one-second clip
    // means 1.5 s after entry.
    c->AddState("Tackled", 1.f).AddBehaviour<Journal>("tackled").AddTransition({"Down", {}, true, 1.5f});
    c->AddState("Down", 1.f);
    c->AddAnyStateTransition({"Tackled", {{AnimatorConditionMode::If, "Tackled"}}});
    return c;
}

// Members are initialised in the order they are declared, so the world exists before the object is
// created and the object before its components are added. Keep that order when adding members.
struct AnimatorFixture : ::testing::Test {
    World world;
    GameObject& object = GameObject::Create("Player");
    Animator& animator = object.AddComponent<Animator>();
    Receiver& receiver = object.AddComponent<Receiver>();
    AnimatorFixture() {
        g_journal.clear();
        animator.SetController(Controller());
    }
    bool In(const char* state) const { return animator.GetCurrentAnimatorStateInfo(0).IsName(state); }
};

}  // namespace

TEST_F(AnimatorFixture, TriggersFireOneTransitionAndAreConsumed) {
    // With no trigger set, a step only enters the default state, the first one added.
    world.Step(0.1f);
    EXPECT_TRUE(In("Idle"));
    animator.SetTrigger("Run");
    world.Step(0.1f);
    EXPECT_TRUE(In("Run"));
    EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("Run")));
    // 0.4 stays below the threshold of 0.5 and Run holds; 0.6 below passes it and leads to Sprint.
    animator.SetFloat("Blend", 0.4f);
    world.Step(0.1f);
    EXPECT_TRUE(In("Run"));
    animator.SetFloat("Blend", 0.6f);
    world.Step(0.1f);
    EXPECT_TRUE(In("Sprint"));
}

TEST_F(AnimatorFixture, NormalisedTimeCountsPastOneForAClipThatDoesNotLoopAndExitTimesWait) {
    animator.SetTrigger("Tackled");
    // All 30 frames count towards Tackled, 30/60 = 0.5, so the frame that takes the transition
    // also advances the new state.
    world.Run(30, 1 / 60.f);  // half a second into the one-second clip
    ASSERT_TRUE(In("Tackled"));
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // 90 frames in all bring the time to the exit time of 1.5, where the state still holds. Two
    // more frames get clearly past it, whatever the rounding of 1/60.
    world.Run(60, 1 / 60.f);
    EXPECT_TRUE(In("Tackled"));
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-3f);
    world.Run(2, 1 / 60.f);
    EXPECT_TRUE(In("Down"));
    // Idle is entered and left although the trigger was set before the first frame. The end of
    // Tackled appears once, though its time stays above 1 for half a second, and Down adds nothing
    // because it has no Journal.
    const std::vector<std::string> expected{"enter idle", "exit idle", "enter tackled", "ended tackled",
                                            "exit tackled"};
    EXPECT_EQ(g_journal, expected);
}

TEST_F(AnimatorFixture, ClipEventsCallNamedMethodsOncePerCycle) {
    animator.SetTrigger("Run");
    world.Step(1 / 60.f);
    // With the step above this makes 60 frames. The events at 0.25 s and 0.75 s both fall inside
    // that second, hence two landings.
    world.Run(59, 1 / 60.f);  // one second: two cycles of the half-second clip
    EXPECT_EQ(receiver.lands, 2);
}

TEST_F(AnimatorFixture, ScaledTimeDrivesItUnlessItRunsOnUnscaledTime) {
    animator.SetTrigger("Tackled");
    Time::SetTimeScale(0);
    world.Run(30, 1 / 60.f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
    animator.updateMode = AnimatorUpdateMode::UnscaledTime;
    world.Run(30, 1 / 60.f);
    // Idle lasts 2 s, so 30 frames there would give only 0.25; 0.5 shows that the one-second
    // Tackled clip is the one playing.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
}

TEST_F(AnimatorFixture, DeactivatingReturnsToTheDefaultsAndUnknownParametersAreIgnored) {
    animator.SetBool("OnFire", true);
    animator.SetTrigger("Run");
    world.Step(0.1f);
    ASSERT_TRUE(In("Run"));
    animator.SetFloat("NoSuchParameter", 3);
    // A setter of the wrong type leaves the stored value alone, so OnFire stays true.
    animator.SetFloat("OnFire", 3);  // a bool, not a float
    EXPECT_TRUE(animator.GetBool("OnFire"));
    // Switching the object off discards both the current state and the parameter values: Run gives
    // way to Idle and OnFire falls back to false.
    object.SetActive(false);
    object.SetActive(true);
    world.Step(0.1f);
    EXPECT_TRUE(In("Idle"));
    EXPECT_FALSE(animator.GetBool("OnFire"));
    EXPECT_EQ(animator.GetFloat("NoSuchParameter"), 0.f);
}

TEST_F(AnimatorFixture, ATriggerSetBeforeTheAnimatorIsEnabledFiresOnceAndAStaleOneDoesNot) {
    // A parent's component fires a child's animator as they are enabled, parent first.
    GameObject& parent = GameObject::Create("Entry");
    // Switched off before the animator's object is moved under it, so that the later
    // SetActive(true) enables both in one pass.
    parent.SetActive(false);
    object.transform().SetParent(&parent.transform());
    struct Firer final : Component {
        Ref<Animator> target;
        const char* trigger = "Run";
        void OnEnable() override { target->SetTrigger(trigger); }
    };
    // Added while the parent is inactive, so OnEnable does not run until the target has been set
    // on the next line.
    auto& firer = parent.AddComponent<Firer>();
    firer.target = &animator;
    parent.SetActive(true);
    world.Step(0.1f);
    EXPECT_TRUE(In("Run")) << "the trigger outlived the binding";

    // Unknown to the controller: dropped when it binds.
    parent.SetActive(false);
    firer.trigger = "NoSuchTrigger";
    parent.SetActive(true);
    world.Step(0.1f);
    EXPECT_TRUE(In("Idle"));
    EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("NoSuchTrigger")));

    // Set while disabled: kept; set while enabled and left unconsumed by a disable: dropped.
    firer.SetEnabled(false);
    parent.SetActive(false);
    animator.SetTrigger("Tackled");
    parent.SetActive(true);
    EXPECT_TRUE(animator.IsTriggerSet(Animator::StringToHash("Tackled"))) << "set while disabled: kept";
    world.Step(0.1f);
    ASSERT_TRUE(In("Tackled"));
    object.SetActive(false);
    object.SetActive(true);
    // No step follows before the object is switched off, so the trigger is still pending at that
    // moment.
    animator.SetTrigger("Run");
    object.SetActive(false);
    object.SetActive(true);
    world.Step(0.1f);
    EXPECT_TRUE(In("Idle")) << "a trigger left unconsumed when it was disabled is not carried over";
}

TEST_F(AnimatorFixture, PlayJumpsAtOnceAndAnAnimatorWithoutControllerIsHarmless) {
    // Called before any step: the state and its start offset, a quarter of the clip, can be read
    // straight away. An unknown state name, as below, leaves the current one in place.
    animator.Play("Down", 0, 0.25f);
    EXPECT_TRUE(In("Down"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator.Play("Nowhere");
    EXPECT_TRUE(In("Down"));

    auto& bare = GameObject::Create("Bare").AddComponent<Animator>();
    bare.SetTrigger("Run");
    world.Step(0.1f);
    // Without a controller there is no state to describe, so the hash is zero and there are no
    // layers, even after a trigger and a step.
    EXPECT_EQ(bare.GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
    EXPECT_EQ(bare.layerCount(), 0);
}
