// The login captions: the social network's through a login that succeeds and one that fails, the game
// services' through a sign-in, each written only when the state changes, and what they log when they
// cannot work.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/GameServices/GameServices.h"
#include "framework/GameServices/NoGameServicesAgent.h"
#include "modules/Social/cFBLoginStatusDisplay.h"
#include "modules/Social/cFacebookManager.h"
#include "modules/Social/cNativeSocialLoginStatusDisplay.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/World.h"
#include "platform/social/SocialSdk.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Answer = social::Sdk::LoginAnswer;
using Varnel::VNSocial::cFBLoginStatusDisplay;
using Varnel::VNSocial::cNativeSocialLoginStatusDisplay;

// A game service whose sign-in state is a plain flag, so a test can change it between two checks
// of the caption.
struct SignInAgent final : Kelvane::GameServices::NoGameServicesAgent {
    bool signedIn = false;
    bool IsLoggedIn() const override { return signedIn; }
};

// The world is optional so that a test can destroy it and build another within one body. The data
// path is set before the first world exists.
struct LoginCaptions : ::testing::Test {
    testing_support::TempDir data;
    std::optional<engine::World> world;

    void SetUp() override {
        engine::Files::SetPersistentDataPath(data.path());
        world.emplace();
    }
    // Runs one frame so that the manager has started before a caption looks for it.
    cFacebookManager& Manager() {
        auto& manager = engine::GameObject::Create("FacebookManager").AddComponent<cFacebookManager>();
        world->Run(1);
        return manager;
    }
    template <typename Display>
    Display& Caption(bool withLabel = true) {
        engine::GameObject& object = engine::GameObject::Create("Caption");
        auto& display = object.AddComponent<Display>();
        // Without a label the pointer keeps its default, which is the setup the last test needs.
        if (withLabel) display.m_PlainLoginTextComponent = &object.AddComponent<engine::Label>();
        return display;
    }
    // Turns seconds into frames of an eighth: 1 becomes 8 and 0.25 becomes 2. The cast cuts off
    // fractions, so only multiples of 0.125 give the exact time.
    void Seconds(float seconds) { world->Run(static_cast<int>(seconds / 0.125f), 0.125f); }
};

TEST_F(LoginCaptions, TheSocialNetworkCaptionReadsLoggingInFromTheStartOfALoginUntilItsAnswer) {
    struct Case {
        Answer answer;
        const char* after;
    };
    const Case cases[] = {{Answer::Accept, "Log Out"}, {Answer::Error, "Log In"}, {Answer::Cancel, "Log In"}};
    for (const Case& c : cases) {
        // Replaces the world made by SetUp or left empty by the previous case, so each answer is
        // tried with a new manager and caption.
        world.emplace();
        social::Sdk::Configure(social::AccessToken{"1001", "token", {"public_profile"}}, false, c.answer);
        cFacebookManager& manager = Manager();
        auto& caption = Caption<cFBLoginStatusDisplay>();
        const engine::Label& label = *caption.m_PlainLoginTextComponent;
        world->Run(1);
        EXPECT_EQ(label.text(), "Log In");

        manager.CallFBLogin();
        // Calling the update directly runs no frame, so the login has started but its answer
        // cannot have come in. This is the one moment when "Logging In" can be read reliably.
        caption.DoUpdate();  // before the answer arrives
        EXPECT_EQ(label.text(), "Logging In");
        // Leaves time both for the answer and for the caption's next check. An error and a
        // cancelled login end alike, back at "Log In".
        Seconds(1);
        EXPECT_EQ(label.text(), c.after) << static_cast<int>(c.answer);
        EXPECT_EQ(caption.m_IsLoggedIn, c.answer == Answer::Accept);
        world.reset();
    }
}

TEST_F(LoginCaptions, TheSocialNetworkCaptionWritesOnlyWhenTheStateChanges) {
    social::Sdk::Configure(social::AccessToken{"1001", "token", {"public_profile"}}, true, Answer::Accept);
    Manager();
    auto& caption = Caption<cFBLoginStatusDisplay>();
    engine::Label& label = *caption.m_PlainLoginTextComponent;
    world->Run(1);
    EXPECT_EQ(label.text(), "Log Out") << "the first check runs at once";
    // Text the caption would never write acts as a marker: it survives a second of checks as long
    // as the login state stays the same, and only the log-out below replaces it.
    label.SetText("elsewhere");
    Seconds(1);
    EXPECT_EQ(label.text(), "elsewhere");
    social::Sdk::LogOut();
    Seconds(0.5f);
    EXPECT_EQ(label.text(), "Log In");
    caption.SetupDefault();
    EXPECT_FALSE(caption.m_IsLoggedIn);
}

TEST_F(LoginCaptions, TheGameServicesCaptionOpensOnceSignedIn) {
    static SignInAgent agent;
    Kelvane::GameServices::GameServices::SetAgent(agent);
    auto& caption = Caption<cNativeSocialLoginStatusDisplay>();
    auto& rich = caption.gameObject().AddComponent<engine::Label>();
    caption.m_RichLoginTextComponent = &rich;
    world->Run(1);
    EXPECT_EQ(rich.text(), "Log In");
    agent.signedIn = true;
    // The state is checked every half second. Two frames make 0.25 s, so the change goes unseen,
    // and the next two reach the check.
    Seconds(0.25f);
    EXPECT_EQ(rich.text(), "Log In") << "not checked again before half a second";
    Seconds(0.25f);
    EXPECT_EQ(rich.text(), "Open");
    EXPECT_EQ(caption.m_PlainLoginTextComponent->text(), "Open") << "both labels are written";
    agent.signedIn = false;
    // Makes the next frame check at once. The frame of 0.01 s is far too short for the half-second
    // timer to have come due by itself.
    caption.ForceImmediateRefresh();
    world->Run(1, 0.01f);
    EXPECT_EQ(rich.text(), "Log In");
}

TEST_F(LoginCaptions, CaptionsThatCannotWorkSayWhyAndStayIdle) {
    testing_support::LogCapture log;
    // This caption has a label but no manager exists yet, so the label must stay empty rather than
    // claim a state.
    auto& lonely = Caption<cFBLoginStatusDisplay>();
    world->Run(1);
    EXPECT_TRUE(log.Contains("No Facebook Manager game object found"));
    EXPECT_EQ(lonely.m_PlainLoginTextComponent->text(), "");

    // With the manager now present, the missing label is the only thing wrong with the next two
    // captions, so each logs that reason.
    Manager();
    Caption<cFBLoginStatusDisplay>(false);
    Caption<cNativeSocialLoginStatusDisplay>(false);
    world->Run(2);
    EXPECT_TRUE(log.Contains("No Text connected to Facebook Login Component"));
    EXPECT_TRUE(log.Contains("No Text connected to GameCenter Login Component"));
}

}  // namespace
