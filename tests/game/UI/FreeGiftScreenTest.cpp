/*
 * Drives the free-gift page's component through its states by hand and checks how much each dealer
 * pays out and when. A test sets the gift and the state through Opened, calls AnimationComplete
 * and AdvertSeen where the box animation and the advert would, and moves time with Seconds. The
 * subscriptions made in the constructor turn balance changes into entries in gems and stars,
 * stamped with the shared clock. That clock counts from the end of the animation only if the test
 * zeroes it there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Managers/cFreeGiftManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "game/UI/cFreeGiftScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/game/GameFlowWorld.h"

namespace {

using engine::GameObject;
using eState = cFreeGiftScreen::eState;

constexpr float kFrame = 0.01f;

// One change of a dealer's balance: the difference from the balance last seen, and the clock when
// it was reported.
struct Payment {
    std::int32_t amount;
    float at;
};

// The page's component on an object of its own, with the three buttons it shows and hides, and every
// payment into either dealer recorded with the time since the box animation ended.
struct FreeGiftScreenTest : ::testing::Test {
    // Declared first, so the world exists before the constructor creates objects in it and is
    // destroyed after the subscriptions below.
    gameflow::GameFlowWorld flow;
    cFreeGiftScreen* screen = nullptr;
    std::vector<Payment> gems, stars;
    float clock = 0;
    engine::Subscription gemEvents, starEvents;

    FreeGiftScreenTest() {
        flow.Start();
        // Recording begins after the store is initialised, so balance changes during start-up are
        // not taken for gift payments.
        flow.StepUntilStoreInitialised();
        GameObject& page = GameObject::Create("FreeGiftPage");
        // The page stays inactive until its three buttons are assigned, so the component is not
        // activated with them unset.
        page.SetActive(false);
        screen = &page.AddComponent<cFreeGiftScreen>();
        screen->m_NextButtonLeft = &GameObject::Create("NextLeft", &page.transform());
        screen->m_NextButtonCentre = &GameObject::Create("NextCentre", &page.transform());
        screen->m_DoubleButton = &GameObject::Create("Double", &page.transform());
        page.SetActive(true);
        gemEvents = Record(flow.gems(), gems);
        starEvents = Record(flow.stars(), stars);
    }

    // Stores differences, not balances: a report of 102 after 100 adds a payment of 2, and a
    // report that leaves the balance unchanged adds nothing. The last balance is held by a shared
    // pointer so it lives as long as the callback. The list is captured by reference and must
    // outlive the subscription, which the member order ensures.
    engine::Subscription Record(cCurrencyDealer& dealer, std::vector<Payment>& into) {
        auto last = std::make_shared<std::int32_t>(dealer.BalanceToReport());
        return dealer.Subscribe([this, &into, last](cCurrencyDealer::EventType, std::int32_t value) {
            if (value != *last) into.push_back({value - *last, clock});
            *last = value;
        });
    }

    // The box has just been tapped open on a gift of `amount`.
    void Opened(std::int32_t amount, const char* currency = "currency_gems") {
        screen->m_SoomlaIDToGive = currency;
        screen->m_NumItemsToGive = amount;
        // The state is set after the currency and amount, because the single frame below acts on
        // all three. That frame does not move the clock.
        screen->m_State = eState::OPEN_GIFT;
        engine::World::Current().Run(1, kFrame);
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient just under 250 for 2.5
        // seconds still gives 250 frames. The clock moves before the frame runs, so a payment is
        // stamped with the end of its frame.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) {
            clock += kFrame;
            engine::World::Current().Run(1, kFrame);
        }
    }
    static std::int32_t Total(const std::vector<Payment>& paid) {
        std::int32_t total = 0;
        for (const Payment& p : paid) total += p.amount;
        return total;
    }
};

TEST_F(FreeGiftScreenTest, TheGiftIsPaidInChunksAfterTheBoxHasOpened) {
    struct Case {
        std::int32_t amount;
        std::vector<Payment> expected;
    };
    // The odd remainder is paid first, then fives, starting 0.15 s after the animation. The gap is
    // 2 seconds divided by the number of chunks: 12 makes three chunks 2/3 s apart, 10 makes two
    // chunks 1 s apart.
    const std::vector<Case> cases = {
        {12, {{2, 0.15f}, {5, 0.15f + 2.f / 3}, {5, 0.15f + 4.f / 3}}},
        {10, {{5, 0.15f}, {5, 1.15f}}},
        {0, {}},
    };
    for (const Case& c : cases) {
        // The list is cleared before the page is switched off and on, so a payment left over from
        // the previous case would still be caught by the empty check below.
        gems.clear();
        screen->gameObject().SetActive(false);
        screen->gameObject().SetActive(true);
        const std::int32_t collected = flow.player().GetSaveData().GetFreeGiftRecievedCount();
        Opened(c.amount);
        EXPECT_EQ(flow.player().GetSaveData().GetFreeGiftRecievedCount(), collected + 1)
            << "marked collected as the box opens";
        EXPECT_FALSE(flow.freeGift().IsFreeGiftReady()) << "the next gift waits";
        if (c.amount == 0) {
            EXPECT_EQ(screen->m_State, eState::WAIT_FOR_PLAYER_TO_EXIT_SCREEN) << "nothing to wait for";
            continue;
        }
        EXPECT_EQ(screen->m_State, eState::WAITING_FOR_GIFT_ANIMATION);
        // One second is far longer than the 0.15 s before the first chunk, so a payout timer
        // started too early would show here.
        Seconds(1);
        EXPECT_TRUE(gems.empty()) << "nothing is paid before the box animation ends";
        screen->AnimationComplete();
        // From here the clock measures time since the animation ended. The latest expected chunk,
        // at 0.15 + 4/3 = 1.48 s, falls well within the 2.5 s that follow.
        clock = 0;
        Seconds(2.5f);
        // An assertion, not an expectation, because the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(gems.size(), c.expected.size()) << c.amount;
        for (std::size_t i = 0; i < gems.size(); ++i) {
            EXPECT_EQ(gems[i].amount, c.expected[i].amount) << c.amount << " #" << i;
            // The chunk timer restarts on the frame it runs out, so each chunk may come a frame or two late.
            EXPECT_NEAR(gems[i].at, c.expected[i].at, 3 * kFrame) << c.amount << " #" << i;
        }
        EXPECT_EQ(screen->m_State, eState::WAIT_FOR_PLAYER_TO_EXIT_SCREEN);
        EXPECT_TRUE(screen->m_DoubleButton->activeSelf()) << "a gem gift offers the double";
    }
}

TEST_F(FreeGiftScreenTest, DoublingAGemGiftPaysItAgainAndLeavesOnlyTheCentreButton) {
    Opened(12);
    screen->AnimationComplete();
    Seconds(2.5f);
    ASSERT_EQ(Total(gems), 12);
    screen->AdvertSeen(false);
    Seconds(2.5f);
    EXPECT_EQ(Total(gems), 12) << "no reward, no second payout";

    // The second payout needs no new AnimationComplete: the same 12 gems are paid again over the
    // next seconds, making 24, while HasDoubleReward is already true at once.
    screen->AdvertSeen(true);
    EXPECT_TRUE(screen->HasDoubleReward());
    Seconds(2.5f);
    EXPECT_EQ(Total(gems), 24);
    EXPECT_FALSE(screen->m_DoubleButton->activeSelf());
    EXPECT_FALSE(screen->m_NextButtonLeft->activeSelf());
    EXPECT_TRUE(screen->m_NextButtonCentre->activeSelf());
}

TEST_F(FreeGiftScreenTest, AStarGiftOffersNoDoubling) {
    // The currency id decides both the dealer and the buttons. The buttons are checked before the
    // animation ends, so the choice is made as the box opens.
    Opened(7, "currency_stars");
    EXPECT_FALSE(screen->m_DoubleButton->activeSelf());
    EXPECT_FALSE(screen->m_NextButtonLeft->activeSelf());
    EXPECT_TRUE(screen->m_NextButtonCentre->activeSelf());
    screen->AnimationComplete();
    Seconds(2.5f);
    EXPECT_EQ(Total(stars), 7);
    EXPECT_TRUE(gems.empty());
}

TEST_F(FreeGiftScreenTest, WhatIsUnpaidWhenThePageGoesAwayIsPaidAtOnce) {
    enum class Away { Disabled, Paused, Quit };
    struct Case {
        Away away;
        bool animationEnded;
        bool doubled;
    };
    const std::vector<Case> cases = {
        {Away::Disabled, true, false}, {Away::Disabled, false, false}, {Away::Paused, true, false},
        {Away::Quit, true, false},     {Away::Disabled, true, true},
    };
    for (const Case& c : cases) {
        gems.clear();
        screen->gameObject().SetActive(false);
        screen->gameObject().SetActive(true);
        Opened(12);
        std::int32_t owed = 12;
        // The first 12 gems are paid in full before the advert, so only the second 12 are
        // outstanding when the page goes. AnimationComplete has already been called here and is
        // skipped below.
        if (c.doubled) {
            screen->AnimationComplete();
            Seconds(2.5f);
            screen->AdvertSeen(true);
            owed = 24;
        }
        if (c.animationEnded && !c.doubled) screen->AnimationComplete();
        // Once the animation has ended, one second covers the chunks at 0.15 and 0.82 s, 2 + 5 = 7
        // of 12, and leaves the one due at 1.48 s unpaid. Without the animation's end nothing has
        // been paid yet.
        Seconds(1);
        ASSERT_LT(Total(gems), owed) << "still paying when the page goes";
        switch (c.away) {
            case Away::Disabled: screen->gameObject().SetActive(false); break;
            // Pausing and quitting are called straight on the component and leave the object
            // active, so these cases do not depend on the page being disabled.
            case Away::Paused: screen->OnApplicationPause(true); break;
            case Away::Quit: screen->OnApplicationQuit(); break;
        }
        // No frame runs between leaving and this check, so the remainder has to be paid inside the
        // call itself.
        EXPECT_EQ(Total(gems), owed) << static_cast<int>(c.away) << " " << c.animationEnded << " " << c.doubled;
        // Returning to the page and waiting gives a chunk that was still queued the time to be
        // paid a second time.
        screen->gameObject().SetActive(true);
        Seconds(2.5f);
        EXPECT_EQ(Total(gems), owed) << "nothing is paid twice";
    }
}

}  // namespace
