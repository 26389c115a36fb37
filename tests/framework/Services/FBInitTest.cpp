// The social-network start-up over the "fbinit.call" x "fbinit.beforePrivacy" settings: when the
// SDK is initialised, what a second consent signal and a resume do, and when the queued callbacks run.
#include <gtest/gtest.h>

#include "framework/Services/FBInit.h"
#include "tests/framework/Privacy/ConsentFixture.h"

namespace {

using Kelvane::Privacy::PrivacyHelper;
using Kelvane::Services::FBInit;

// One row of the settings matrix: the two switches and the counts they should lead to. The rows
// with `call` off expect no initialisation at any point, whatever `beforePrivacy` says.
struct Case {
    bool call, beforePrivacy;
    int initsAtStart;          // SDK initialisations requested before any consent signal
    int initsAfterSignals;     // ... and after two signals
    bool callbacksRan;
    bool objectKept;
};

struct FBInitTest : testing_support::ConsentFixture, ::testing::WithParamInterface<Case> {
    void Signal() {
        // The build settings are read before the signal is given, and the steps afterwards leave a
        // requested initialisation time to complete before the counts are read.
        PrivacyHelper::ReadBuildSettings({});
        PrivacyHelper::SignalCMPLoaded();
        Step(2);
    }
};

TEST_P(FBInitTest, InitialisesWhenTheSettingsSayAndRunsTheCallbacksOnce) {
    const Case& c = GetParam();
    config.settings = {"fbinit.call", c.call ? "True" : "False", "fbinit.beforePrivacy",
                       c.beforePrivacy ? "True" : "False", "fbinit.enablealae", "True"};
    int ran = 0;
    // Registered before the component exists, so the callback has to wait in the queue. One run
    // after two signals shows that a later completion does not run it again.
    FBInit::WhenInitialised([&] { ++ran; });
    FBInit::AddToKelvaneManager();
    CreateRoot();
    Step(3);
    EXPECT_EQ(Count("social", "init"), c.initsAtStart);
    EXPECT_EQ(engine::GameObject::Find("FacebookInit") != nullptr, c.objectKept);

    Signal();
    Signal();
    EXPECT_EQ(Count("social", "init"), c.initsAfterSignals) << "a ready SDK completes a later request at once";
    EXPECT_EQ(ran, c.callbacksRan ? 1 : 0);
    EXPECT_EQ(FBInit::IsInitialised(), c.callbacksRan);
    if (c.call) {
        // With `beforePrivacy` on, the start-up request completes once and the signals add
        // nothing, giving 1. With it off, the first signal's request completes, then the second
        // signal completes at once on the ready SDK, giving 2.
        EXPECT_EQ(Count("social", "activateApp"), c.beforePrivacy ? 1 : 2) << "once per completion";
        EXPECT_EQ(Args("social", "setDataProcessingOptions").front(), nlohmann::json::array({nlohmann::json::array({"LDU"}), 0, 0}));
        // With `beforePrivacy` on, the SDK is up before both signals, giving 2. With it off, the
        // first signal only starts it, so the second alone finds it up, giving 1.
        EXPECT_EQ(Count("social", "setAutoLogAppEventsEnabled"), c.beforePrivacy ? 2 : 1)
            << "at each signal that finds the SDK up";
    } else {
        EXPECT_TRUE(Record("social").empty()) << "nothing reaches the SDK";
    }

    int late = 0;
    FBInit::WhenInitialised([&] { ++late; });
    EXPECT_EQ(late, c.callbacksRan ? 1 : 0) << "at once after initialisation";
}

INSTANTIATE_TEST_SUITE_P(Settings, FBInitTest,
                         ::testing::Values(Case{false, false, 0, 0, false, false}, Case{false, true, 0, 0, false, false},
                                           Case{true, false, 0, 1, true, true}, Case{true, true, 1, 1, true, true}),
                         [](const auto& info) {
                             // GoogleTest needs a distinct name for each row, made of letters,
                             // digits and underscores. The pair of switches supplies it, so a
                             // second row with the same pair would clash.
                             return std::string(info.param.call ? "Call" : "NoCall") +
                                    (info.param.beforePrivacy ? "BeforePrivacy" : "AfterPrivacy");
                         });

using FBInitResumeTest = testing_support::ConsentFixture;

TEST_F(FBInitResumeTest, AResumeActivatesAReadySdkAndRetriesOnlyBeforePrivacy) {
    config.settings = {"fbinit.call", "True", "fbinit.beforePrivacy", "True"};
    FBInit::AddToKelvaneManager();
    CreateRoot();
    // The root makes the component in the first frame; it starts in the second.
    world.Run(2, 1 / 60.f);
    auto& start = *engine::GameObject::Find("FacebookInit")->GetComponent<FBInit>();
    start.OnApplicationPause(false);
    EXPECT_EQ(Count("social", "init"), 2) << "not yet complete at the resume: asked again";
    Step(2);
    start.OnApplicationPause(true);
    start.OnApplicationPause(false);
    EXPECT_EQ(Count("social", "init"), 2);
    // The start and the early resume each made a request, and both complete in the steps above,
    // giving 2 activations. The later resume finds the SDK ready and adds the third without
    // another `init`; the pause adds none.
    EXPECT_EQ(Count("social", "activateApp"), 3) << "two completions and the resume";
}

}  // namespace
