// The privacy button's label before and after the consent platform loads, for both answers, and
// only while the label is enabled.
#include <gtest/gtest.h>

#include "framework/Privacy/PrivacyButtonTextSwap.h"
#include "framework/Privacy/PrivacyHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/support/ConsentSignal.h"

namespace {

using Kelvane::Privacy::PrivacyButtonTextSwap;
using Kelvane::Privacy::PrivacyHelper;

// The members depend on their order: the world exists before any object is created in it, and both
// labels exist before Create stores their addresses in the component.
struct PrivacyLabelTest : ::testing::Test {
    engine::World world;
    engine::GameObject& defaultText = engine::GameObject::Create("Default");
    engine::GameObject& gdprText = engine::GameObject::Create("GDPR");
    PrivacyButtonTextSwap& swap = Create();

    PrivacyButtonTextSwap& Create() {
        world.BeginCreationGroup();
        auto& s = engine::GameObject::Create("PrivacyButton").AddComponent<PrivacyButtonTextSwap>();
        // Both labels are assigned while the creation group is still open, so they are in place
        // when it ends.
        s.defaultText = &defaultText;
        s.gdprAppliesText = &gdprText;
        world.EndCreationGroup();
        return s;
    }
    bool ShowsGdpr() const {
        // Fails when both labels show or neither does; the check does not stop the function, which
        // still returns the GDPR label's state.
        EXPECT_NE(defaultText.activeSelf(), gdprText.activeSelf()) << "exactly one label shows";
        return gdprText.activeSelf();
    }
};

TEST_F(PrivacyLabelTest, TheDefaultTextShowsUntilTheConsentPlatformSaysTheGdprApplies) {
    EXPECT_FALSE(ShowsGdpr()) << "before consent is loaded";
    testing_support::SignalConsentLoaded(false);
    EXPECT_FALSE(ShowsGdpr());
    // A later signal with a different answer must switch the label.
    testing_support::SignalConsentLoaded(true);
    EXPECT_TRUE(ShowsGdpr());
}

TEST_F(PrivacyLabelTest, ADisabledLabelIgnoresSignalsAndCatchesUpWhenEnabled) {
    swap.SetEnabled(false);
    testing_support::SignalConsentLoaded(true);
    EXPECT_FALSE(ShowsGdpr());
    // No second signal is sent, so the label has to fetch the current answer itself when it is
    // enabled.
    swap.SetEnabled(true);
    EXPECT_TRUE(ShowsGdpr());
}

}  // namespace
