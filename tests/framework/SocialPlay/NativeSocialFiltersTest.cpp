// Controls removed without the platform game services they need (with the null agent and with a
// platform agent by name), by build kind, and the sign-in controls following the hint.
#include <gtest/gtest.h>

#include <string>

#include "framework/GameServices/AbstractGameServicesManager.h"
#include "framework/GameServices/GameServices.h"
#include "framework/GameServices/GameServicesUIHelper.h"
#include "framework/GameServices/NoGameServicesAgent.h"
#include "framework/Runtime/cDisableOnDevice.h"
#include "framework/SocialPlay/cDisableWithoutNativeSocial.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

using Kelvane::GameServices::GameServices;

// Keeps the null agent's behaviour apart from the name and the hint, which are plain fields so
// that a test can change them while the agent is set.
struct NamedAgent : Kelvane::GameServices::NoGameServicesAgent {
    std::string name;
    bool hint = false;
    std::string SocialName() const override { return name; }
    bool ExplicitSignInHint() const override { return hint; }
};

// Rows fill this by position, so the order of the fields is part of what the tables below mean.
struct Flags {
    bool any, gameCenter, googlePlay, amazon;
};

struct NativeSocialFiltersTest : ::testing::Test {
    // Members are destroyed in reverse order of declaration, so this one has to stay above
    // `world`.
    NamedAgent agent;  // outlives the world, whose end drops it as the agent
    engine::World world;

    // Makes a fresh control on each call. The creation group holds the filter back until its flags
    // are set; the result is read straight after the group ends, so the filter has decided by
    // then.
    bool Kept(Flags f) {
        world.BeginCreationGroup();
        auto& o = engine::GameObject::Create("Control");
        auto& filter = o.AddComponent<Varnel::UI::cDisableWithoutNativeSocial>();
        filter.m_DisableWithoutAny = f.any;
        filter.m_DisableWithoutGameCenter = f.gameCenter;
        filter.m_DisableWithoutGooglePlay = f.googlePlay;
        filter.m_DisableWithoutAmazonGames = f.amazon;
        world.EndCreationGroup();
        return o.activeSelf();
    }
};

TEST_F(NativeSocialFiltersTest, TheNullAgentRemovesEveryMarkedControl) {
    EXPECT_FALSE(GameServices::AgentSet());
    EXPECT_EQ(GameServices::Agent().SocialName(), "(null)");
    EXPECT_FALSE(GameServices::Agent().ExplicitSignInHint());
    // A control with no flag set asks for no service and stays, even without an agent.
    EXPECT_TRUE(Kept({false, false, false, false}));
    for (Flags f : {Flags{true, false, false, false},
                    {false, true, false, false},
                    {false, false, true, false},
                    {false, false, false, true}})
        EXPECT_FALSE(Kept(f));
}

TEST_F(NativeSocialFiltersTest, APlatformAgentKeepsTheControlsOfItsOwnService) {
    struct Case {
        const char* name;
        Flags flags;
        bool kept;
    };
    // Every flag that is set must be met: "GameCenter" satisfies both of its flags in the fifth
    // row. An agent that is set but named "(null)" counts as no service, so the "any" flag still
    // removes the control.
    const Case cases[] = {
        {"GooglePlay", {true, false, false, false}, true},  {"GooglePlay", {false, false, true, false}, true},
        {"GooglePlay", {false, true, false, false}, false}, {"GooglePlay", {false, false, false, true}, false},
        {"GameCenter", {true, true, false, false}, true},   {"GameCenter", {false, false, true, false}, false},
        {"(null)", {true, false, false, false}, false},     {"(null)", {false, false, false, false}, true},
    };
    // Set once before the loop. Changing `agent.name` afterwards is enough, because each new
    // control looks at the agent's current name.
    GameServices::SetAgent(agent);
    for (const Case& c : cases) {
        agent.name = c.name;
        EXPECT_EQ(Kept(c.flags), c.kept) << c.name;
    }
}

TEST_F(NativeSocialFiltersTest, AndroidReviewAndStoreFlagsRemoveAControl) {
    using Varnel::UI::cDisableOnDevice;
    struct Case {
        bool cDisableOnDevice::*flag;
        bool kept;
    };
    // Each row holds a pointer to one member, so a control gets a single flag and its effect is
    // seen alone. The Android, review and store flags apply to this build; the iOS and editor
    // flags do not, so those controls stay.
    for (auto [flag, kept] : {Case{&cDisableOnDevice::m_DisableOnAndroid, false},
                              {&cDisableOnDevice::m_DisableOnReviewBuild, false},
                              {&cDisableOnDevice::m_DisableOnStoreBuild, false},
                              {&cDisableOnDevice::m_DisableOniOS, true},
                              {&cDisableOnDevice::m_DisableInEditor, true}}) {
        world.BeginCreationGroup();
        auto& o = engine::GameObject::Create("Control");
        o.AddComponent<cDisableOnDevice>().*flag = true;
        world.EndCreationGroup();
        EXPECT_EQ(o.activeSelf(), kept);
    }
}

TEST_F(NativeSocialFiltersTest, SignInControlsFollowTheHintWhileEnabled) {
    GameServices::SetAgent(agent);
    auto& signIn = engine::GameObject::Create("SignIn");
    auto& signedIn = engine::GameObject::Create("SignedIn");
    world.BeginCreationGroup();
    auto& helper = engine::GameObject::Create("Helper").AddComponent<Varnel::UI::GameServicesUIHelper>();
    // The lists are filled inside the creation group, so the helper already has them when it first
    // applies the hint at the end of the group.
    helper.m_NotSignedInObjects = {&signIn};
    helper.m_SignedInObjects = {&signedIn};
    world.EndCreationGroup();
    EXPECT_FALSE(signIn.activeSelf());
    EXPECT_TRUE(signedIn.activeSelf());

    // Changing the hint tells nobody. The action on the next line is what makes the helper read it
    // again, so both steps are needed.
    agent.hint = true;
    Kelvane::GameServices::AbstractGameServicesManager::ActionExplicitSignInHintChanged();
    EXPECT_TRUE(signIn.activeSelf());
    EXPECT_FALSE(signedIn.activeSelf());

    // With the hint now false, a helper that still listened would hide `signIn`. It stays visible
    // from the step before, which shows that disabling ends the subscription.
    helper.SetEnabled(false);
    agent.hint = false;
    Kelvane::GameServices::AbstractGameServicesManager::ActionExplicitSignInHintChanged();
    EXPECT_TRUE(signIn.activeSelf()) << "no longer listening";
}

}  // namespace
