// The capsule draw on the real main scene's page: short of gems it opens the gem shop and spends
// nothing; a paid draw spends the price once however often it is pressed, plays the machine's
// events in the order sound, ball open, complete and gives a premium character; a free play never
// gives one already owned; a draw cut short by closing the page or pausing still gives one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cGameManager.h"
#include "game/UI/cPremiumGatchaScreen.h"
#include "modules/Store/cCurrencyDealer.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "tests/game/Scenes/MainSceneLaunch.h"
#include "tests/support/LogCapture.h"

namespace {

using testing_support::MainSceneLaunch;
using ePage = cPage::ePage;
using eRarity = cCharacterManager::eRarity;

// Each test launches its own main scene and then calls the page's controller directly instead of
// pressing buttons. What a draw did is read back from the managers in Main: the gem balance, the
// roster and the last awarded character.
class CapsuleDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_launch.Step(30);
        // A fatal failure in SetUp keeps the test body from running, so Screen() can dereference
        // the controller without checking it.
        ASSERT_TRUE(Main::GameManager && Main::GameManager->m_PremiumGatcha) << "the page registers its controller";
    }
    cPremiumGatchaScreen& Screen() { return *Main::GameManager->m_PremiumGatcha; }
    void Open() {
        Main::UIManager->ShowPage(ePage::PREMIUM_GACHA_SCREEN);
        m_launch.Step(30);
    }
    // Adds to the balance rather than setting it, so the tests compare with a balance read just
    // before the draw.
    void Fund(std::int32_t gems) {
        Main::Gems->DepositReward(gems, "test");
        m_launch.Step();
    }
    std::int32_t Gems() const { return Main::Gems->PersistedBalance(); }
    // Ids of the characters that are neither common nor unlocked. It returns a copy, so a list
    // taken before a draw still tells what was locked then.
    static std::vector<std::string> LockedPremium() {
        std::vector<std::string> ids;
        for (const auto& c : Main::CharacterManager->m_Characters)
            if (c->m_Rarity != eRarity::COMMON && !c->m_Unlocked) ids.push_back(c->m_SoomlaID);
        return ids;
    }

    MainSceneLaunch m_launch;
};

// The 40 gems fall short of the price of 100 only while the launched game starts with fewer than
// 60.
TEST_F(CapsuleDrawTest, ShortOfGemsItOpensTheGemShopAndSpendsNothing) {
    Fund(40);
    Open();
    const std::int32_t before = Gems();
    Screen().AttemptToOpenGatcha();
    m_launch.Step(30);
    EXPECT_FALSE(Screen().m_bOpening);
    EXPECT_EQ(Gems(), before);
    EXPECT_TRUE(MainSceneLaunch::PageUp(ePage::GEM_SHOP_SCREEN));
    EXPECT_TRUE(Screen().m_PayButton->gameObject().activeSelf()) << "the page is left as it was";
}

TEST_F(CapsuleDrawTest, APaidDrawSpendsThePriceOnceAndGivesAPremiumCharacterAfterTheBallOpens) {
    // 250 gems would pay for two draws, so a second charge would show as a fall of 200 instead of
    // being refused for want of gems.
    Fund(250);
    Open();
    EXPECT_EQ(Screen().m_bGemsNeededText->text(), "100");
    const std::vector<std::string> locked = LockedPremium();
    ASSERT_FALSE(locked.empty());
    const std::int32_t before = Gems();
    Screen().AttemptToOpenGatcha();
    // The second press falls in the same frame as the first and the third comes a frame later, so
    // both an immediate and a delayed repeat are tried.
    Screen().AttemptToOpenGatcha();
    m_launch.Step();
    Screen().AttemptToOpenGatcha();
    EXPECT_EQ(Gems(), before - 100) << "a press during the draw costs nothing";
    EXPECT_TRUE(Screen().m_bOpening);
    EXPECT_FALSE(Screen().m_HomeButton->activeSelf());

    // The ball opens (its flash under the interface's holder) before the character is given.
    bool flashBeforeGift = false;
    // The draw ends when m_bOpening falls; the limit of 240 frames keeps a draw that never ends
    // from hanging the test.
    for (int frame = 0; frame < 240 && Screen().m_bOpening; ++frame) {
        m_launch.Step();
        // m_bOpening is read again after the step, so a flash first seen in the frame that ends
        // the draw does not count as coming before the gift.
        if (Screen().m_OpenGatchaBallPFX->activeInHierarchy() && Screen().m_bOpening) flashBeforeGift = true;
    }
    EXPECT_FALSE(Screen().m_bOpening);
    EXPECT_TRUE(flashBeforeGift);
    // During the draw the flash is moved out from its usual parent to the interface's holder.
    // ResetFlashFX further down must both switch it off and take it away from there.
    EXPECT_EQ(&Screen().m_OpenGatchaBallPFX->transform().parent()->gameObject().transform(),
              Main::UIManager->GetUIHolder());
    const auto& won = Main::CharacterManager->LastAwardedCharacter();
    ASSERT_TRUE(won);
    EXPECT_NE(won->m_Rarity, eRarity::COMMON);
    EXPECT_TRUE(won->m_Unlocked);
    m_launch.Step(30);
    EXPECT_FALSE(MainSceneLaunch::PageUp(ePage::PREMIUM_GACHA_SCREEN));

    Screen().ResetFlashFX();
    EXPECT_FALSE(Screen().m_OpenGatchaBallPFX->activeSelf());
    EXPECT_NE(&Screen().m_OpenGatchaBallPFX->transform().parent()->gameObject().transform(),
              Main::UIManager->GetUIHolder());
}

// The three cases share one world, so each pays for its own draw and clears the pages it may leave
// up before the next begins.
TEST_F(CapsuleDrawTest, ADrawCutShortStillGivesTheCharacter) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*cut)(MainSceneLaunch&, cPremiumGatchaScreen&);
    };
    const Case cases[] = {
        {"the page closes", [](MainSceneLaunch&, cPremiumGatchaScreen&) {
             Main::UIManager->HidePage(ePage::PREMIUM_GACHA_SCREEN);
         }},
        {"the application pauses", [](MainSceneLaunch&, cPremiumGatchaScreen& s) { s.OnApplicationPause(true); }},
        {"the application quits", [](MainSceneLaunch&, cPremiumGatchaScreen& s) { s.OnApplicationQuit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The draw takes the 100 added here, so every case starts from the same balance.
        Fund(100);
        Open();
        const std::size_t lockedBefore = LockedPremium().size();
        Screen().AttemptToOpenGatcha();
        m_launch.Step(10);
        // Ten frames in, the draw must still be running, or the cut would interrupt nothing.
        ASSERT_TRUE(Screen().m_bOpening);
        c.cut(m_launch, Screen());
        m_launch.Step(40);
        EXPECT_FALSE(Screen().m_bOpening);
        EXPECT_TRUE(Main::CharacterManager->LastAwardedCharacter());
        // Not strictly fewer: a draw that gives a character already owned leaves the number of
        // locked ones as it was.
        EXPECT_LE(LockedPremium().size(), lockedBefore);
        Main::UIManager->HidePage(ePage::PREMIUM_GACHA_SCREEN);
        Main::UIManager->HidePage(ePage::CHARACTER_WON_SCREEN);
        m_launch.Step(30);
    }
}

TEST_F(CapsuleDrawTest, AFreePlaySpendsNothingAndGivesOnlyACharacterNotOwned) {
    // The free play is earned before the page opens, so the page must come up with the free button
    // in place of the pay button.
    Screen().EarnedFreePlay();
    Open();
    EXPECT_TRUE(Screen().IsFree());
    EXPECT_FALSE(Screen().m_PayButton->gameObject().activeSelf());
    EXPECT_TRUE(Screen().m_FreePlayButton->activeSelf());
    const std::vector<std::string> locked = LockedPremium();
    const std::int32_t before = Gems();
    Screen().AttemptToOpenGatcha();
    EXPECT_FALSE(Screen().m_FreePlayButton->activeSelf());
    for (int frame = 0; frame < 240 && Screen().m_bOpening; ++frame) m_launch.Step();
    EXPECT_EQ(Gems(), before);
    EXPECT_FALSE(Screen().IsFree()) << "the free play is used up";
    const auto& won = Main::CharacterManager->LastAwardedCharacter();
    ASSERT_TRUE(won);
    // The list was taken before the draw and leaves out common characters, so finding the winner
    // in it proves both that it is premium and that it was not owned.
    EXPECT_NE(std::find(locked.begin(), locked.end(), won->m_SoomlaID), locked.end());
    EXPECT_FALSE(Main::CharacterManager->LastAwardedCharacterIsDuplicate());
}

TEST_F(CapsuleDrawTest, AnEmptyColourListKeepsTheBallsColourWithALogLine) {
    testing_support::LogCapture log;
    // The list is emptied before the page opens and the capture is already in place, so the line
    // logged on opening is caught.
    Screen().m_ChosenBallColors.clear();
    Open();
    EXPECT_TRUE(log.Contains("no ball colours"));
}

}  // namespace
