// The fallback reward's screen beside the advert manager: it counts the fallback's seconds in
// unscaled time and then pays, and its close control and the back key end it unpaid.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "modules/AdFramework/cAdvertFallbackScreen.h"
#include "modules/UI/cUIBackButtonManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Time.h"
#include "tests/modules/AdFramework/AdFrameworkFixture.h"

namespace {

// Each test begins with a fallback already running: SetUp builds the manager and the screen, loads
// a one-location data set and asks for the "Gift" reward. `completions` gets one entry per
// callback, true when the reward was given, so comparing the whole vector also catches a second
// callback.
struct AdvertFallbackScreenTest : testing_support::AdFrameworkFixture {
    AdFrameworkManager* manager = nullptr;
    cAdvertFallbackScreen* screen = nullptr;
    Varnel::UI::cUIBackButtonManager* back = nullptr;
    std::vector<bool> completions;

    void SetUp() override {
        AdFrameworkFixture::SetUp();
        // The package built beside the executable holds the term table.
        engine::Files::SetPackagePath(std::filesystem::path(RB_BINARY_DIR) / "content");
        back = &engine::GameObject::Create("BackButtonManager").AddComponent<Varnel::UI::cUIBackButtonManager>();
        manager = &CreateManager();
        auto& panel = engine::GameObject::Create("Panel");
        auto& text = engine::GameObject::Create("Countdown", &panel.transform()).AddComponent<engine::Label>();
        auto& close = engine::GameObject::Create("Close", &panel.transform()).AddComponent<engine::Button>();
        screen = &manager->gameObject().AddComponent<cAdvertFallbackScreen>();
        // The screen's parts are assigned by hand before the first Step, so its frame code finds
        // the panel, text and button in place.
        screen->m_Panel = &panel;
        screen->m_CountdownText = &text;
        screen->m_CloseButton = &close;
        Bridge().OnCMPNotIntegrated();
        // With "video" false the request goes to the fallback, which here lasts 2 seconds and pays
        // 9.
        AdFrameworkInterface::SetNewData(R"({"locations": {
            "Gift": {"kind": "rewarded", "video": false, "reward": 9, "fallback": {"time": 2}}}})");
        Step();
        ASSERT_FALSE(panel.activeSelf()) << "hidden until a fallback runs";
        ASSERT_TRUE(manager->ShowRewardedVideo("Gift", "Gems", [this](bool given) { completions.push_back(given); }));
        Step();
    }
    // Both values start at 0, so 0 stands for "nothing paid" even if the manager leaves them
    // untouched.
    std::int32_t Paid() {
        std::int32_t amount = 0, error = 0;
        manager->GetLastReward("Gems", amount, error);
        return amount;
    }
};

TEST_F(AdvertFallbackScreenTest, ItCountsTheFallbacksSecondsInUnscaledTimeThenPays) {
    EXPECT_TRUE(screen->IsShowing());
    EXPECT_TRUE(screen->m_Panel->activeSelf());
    EXPECT_EQ(screen->m_CountdownText->text(), "Your reward arrives in 2s");
    engine::Time::SetTimeScale(0);
    // Of the fallback's 2 seconds, 60 steps bring the text from 2s to 1s; the 61 that follow
    // include one to spare, to get past the end.
    Step(60);
    EXPECT_EQ(screen->m_CountdownText->text(), "Your reward arrives in 1s") << "a paused game still counts";
    EXPECT_TRUE(completions.empty());
    Step(61);
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_FALSE(manager->IsFallbackActive());
    EXPECT_FALSE(screen->m_Panel->activeSelf());
    EXPECT_EQ(Paid(), 9);
    // The time scale is engine-wide, so it goes back to 1 for whatever runs next.
    engine::Time::SetTimeScale(1);
}

TEST_F(AdvertFallbackScreenTest, TheCloseControlAndTheBackKeyEndItUnpaid) {
    // The first round ends the fallback that SetUp started. The second has to start its own, and
    // clears `completions` first so that only its own result is compared.
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close control");
        if (byBackKey) {
            completions.clear();
            ASSERT_TRUE(
                manager->ShowRewardedVideo("Gift", "Gems", [this](bool given) { completions.push_back(given); }));
            Step();
            back->HandleBackPress();
        } else {
            screen->m_CloseButton->Press();
        }
        EXPECT_EQ(completions, std::vector<bool>{false});
        EXPECT_FALSE(manager->IsFallbackActive());
        EXPECT_EQ(Paid(), 0);
        Step();
        EXPECT_FALSE(screen->m_Panel->activeSelf());
        EXPECT_FALSE(screen->BackButtonPressed()) << "with no fallback the back key is not taken";
    }
}

}  // namespace
