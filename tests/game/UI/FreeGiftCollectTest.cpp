// Collecting a free gift on the real main scene, with the real free-gift manager over a player save
// that makes a gift of 12 gems due: the results page's gift button opens the page, a tap opens the
// box, and the gift reaches the saved balance in chunks of 2, 5 and 5, or at once when the player
// leaves early.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Managers/cFreeGiftManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Store/cCurrencyDealer.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Input.h"
#include "platform/engine/Application.h"
#include "platform/engine/TrackedFingers.h"
#include "tests/game/Scenes/MainSceneLaunch.h"

namespace {

using testing_support::MainSceneLaunch;
using ePage = cPage::ePage;
using eButton = cButton::eButton;

class FreeGiftCollect : public ::testing::Test {
protected:
    FreeGiftCollect()
        : m_launch([] {
              // A player past two gifts, with the next one due: the tables decide, and they hold
              // one gem gift of 12.
              auto& player = Main::SaveDataComponentPlayer->GetSaveData();
              player.m_FreeGiftsRecieved = 2;
              player.m_LastFreeGiftGiven = player.m_LastFreeGiftIndex = -1;
              cFreeGiftManager& gift = *Main::FreeGiftManager.get();
              gift.m_StarsRewardWeighting = 0;
              gift.m_GemsFreeGiftItems.resize(1);
              gift.m_GemsFreeGiftItems[0].m_SoomlaID = "currency_gems";
              gift.m_GemsFreeGiftItems[0].m_AmountMin = gift.m_GemsFreeGiftItems[0].m_AmountMax = 12;
          }) {
        m_launch.Step(60);
        m_payments = Main::Gems->Subscribe([this](cCurrencyDealer::EventType, std::int32_t) {
            const std::int32_t now = Main::Gems->PersistedBalance();
            if (now != m_balance) m_paid.push_back(now - m_balance);
            m_balance = now;
        });
        m_balance = Main::Gems->PersistedBalance();
    }

    // From the gift button to the box tapped open.
    void OpenTheGift() {
        ASSERT_TRUE(Main::FreeGiftManager->IsFreeGiftReady());
        // The starting grant has come by now; only the gift counts from here.
        m_paid.clear();
        m_balance = Main::Gems->PersistedBalance();
        Main::UIManager->HidePage(ePage::TITLE_SCREEN);
        cButton* button = MainSceneLaunch::ButtonOn(ePage::RESULTS_SCREEN, eButton::FREE_GIFT_ENTER);
        ASSERT_NE(button, nullptr);
        button->ButtonPressed();
        m_launch.Step(60);
        ASSERT_TRUE(MainSceneLaunch::PageUp(ePage::FREE_GIFT_SCREEN));
        const engine::Vector2 centre{static_cast<float>(engine::Screen::width()) * 0.5f,
                                     static_cast<float>(engine::Screen::height()) * 0.5f};
        for (const engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            engine::TrackedFingers::Process({engine::Touch{1, centre, {}, phase}});
            m_launch.Step(1);
        }
    }
    std::int32_t Paid() const {
        std::int32_t total = 0;
        for (const std::int32_t p : m_paid) total += p;
        return total;
    }

    MainSceneLaunch m_launch;
    std::int32_t m_balance = 0;
    std::vector<std::int32_t> m_paid;
    engine::Subscription m_payments;
};

TEST_F(FreeGiftCollect, TheGiftButtonAndATapOnTheBoxPayTwelveGemsAsTwoFiveAndFive) {
    OpenTheGift();
    m_launch.Step(6 * 60);
    EXPECT_EQ(m_paid, (std::vector<std::int32_t>{2, 5, 5}));
    EXPECT_FALSE(Main::FreeGiftManager->IsFreeGiftReady()) << "the next gift waits";
    EXPECT_EQ(Main::SaveDataComponentPlayer->GetSaveData().GetFreeGiftRecievedCount(), 3);
}

TEST_F(FreeGiftCollect, LeavingASecondAfterTheBoxOpenedStillPaysAllTwelve) {
    OpenTheGift();
    m_launch.Step(60);
    ASSERT_LT(Paid(), 12) << "still paying when the player leaves";
    cButton* leave = MainSceneLaunch::ButtonOn(ePage::FREE_GIFT_SCREEN, eButton::FREE_GIFT_LEAVE);
    ASSERT_NE(leave, nullptr);
    leave->ButtonPressed();
    m_launch.Step(120);
    EXPECT_EQ(Paid(), 12);
}

}  // namespace
