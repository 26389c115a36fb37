// The gem and star operations against real dealers over a real store save.
#include <gtest/gtest.h>

#include <optional>

#include "framework/Runtime/Main.h"
#include "game/Managers/cGemOperations.h"
#include "game/Managers/cStarOperations.h"
#include "game/Managers/cTweakablesManager.h"
#include "modules/Store/cBoundedCurrencyDealer.h"
#include "modules/Store/cCurrencyDealer.h"
#include "platform/engine/GameObject.h"
#include "tests/modules/Save/SaveTestSupport.h"

namespace {

// The dealers sit in optionals because they are built only once the world has started. Being
// declared after the world, they are also destroyed before it.
class CurrencyOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        gems.emplace("currency_gems");
        stars.emplace("currency_stars", 85);
        Main::Gems = &*gems;
        Main::Stars = &*stars;
    }
    // The save offers only a relative change, so the difference is added: going from 85 to 40 adds
    // -45.
    void SaveStars(std::int32_t balance) {
        save().AddCurrency("currency_stars", balance - save().GetCurrency("currency_stars"));
    }
    cSaveDataComponent_VurnStore& save() { return *Main::SaveDataComponentVurnStore; }

    savetest::SaveWorld world;
    std::optional<cCurrencyDealer> gems;
    std::optional<cBoundedCurrencyDealer> stars;
};

TEST_F(CurrencyOperationsTest, EachLockerPickLeavesTheShareTheRemainingPicksAreWorth) {
    SaveStars(85);
    std::vector<std::int32_t> after;
    // The balance is not reset between picks, so each one starts from what the last one left. Of a
    // full meter of 85, two remaining picks are worth 85 * 2 / 3 = 56.67, kept as 56, one is worth
    // 28.33, kept as 28, and none is worth 0.
    for (const std::int32_t picksLeft : {2, 1, 0}) {
        cStarOperations::RegisterLockerAttempts(picksLeft);
        after.push_back(save().GetCurrency("currency_stars"));
    }
    EXPECT_EQ(after, (std::vector<std::int32_t>{56, 28, 0}));
}

TEST_F(CurrencyOperationsTest, ALockerPickDrawsOnlyWhatIsAboveItsShare) {
    struct Case {
        std::int32_t saved, picksLeft, expected;
    };
    // With two picks left the share is 56. A balance of 90 gives up the 34 above it, 40 is already
    // below and is neither drawn from nor topped up, and 56 is the boundary where nothing is
    // taken.
    for (const Case c : {Case{90, 2, 56}, Case{40, 2, 40}, Case{56, 2, 56}}) {
        SaveStars(c.saved);
        cStarOperations::RegisterLockerAttempts(c.picksLeft);
        EXPECT_EQ(save().GetCurrency("currency_stars"), c.expected) << c.saved << " saved, " << c.picksLeft << " left";
    }
}

TEST_F(CurrencyOperationsTest, TheStarVideoRewardIsOnePicksWorthOfTheMeter) {
    cStarOperations::CollectStarVideoReward();
    // A third of 85 is 28.33, rounded down to 28, and 85 - 28 leaves 57 to collect.
    EXPECT_EQ(save().GetCurrency("currency_stars"), 28);
    EXPECT_EQ(cStarOperations::GetStarsRequiredToEnterLockerScreen(), 57);
}

TEST_F(CurrencyOperationsTest, RewardsAndSpendingChangeTheSavedBalance) {
    cGemOperations::CollectDailyChallengeReward(25);
    cGemOperations::CollectFreeGiftReward(5);
    cGemOperations::CollectGemVideoReward(3);
    cGemOperations::CollectRateGameReward(2);
    cGemOperations::SpendOnGatcha(30);
    // 25 + 5 + 3 + 2 - 30 = 5, and each of these operations reaches the save without a separate
    // banking step.
    EXPECT_EQ(save().GetCurrency("currency_gems"), 5);
    // A gem picked up during a run takes another path: the saved balance stays at 5 until the
    // banking call adds it.
    cGemOperations::CollectGemInGame();
    EXPECT_EQ(save().GetCurrency("currency_gems"), 5) << "held until banked";
    cGemOperations::BankGemsCollectedInGame();
    EXPECT_EQ(save().GetCurrency("currency_gems"), 6);
}

TEST_F(CurrencyOperationsTest, TheCapsuleDrawNeedsWhatTheSavedBalanceLacks) {
    auto& tweakables = engine::GameObject::Create("TweakablesManager").AddComponent<cTweakablesManager>();
    world.Step();
    tweakables.m_nPremiumGatchaCost = 100;
    struct Case {
        std::int32_t saved, expected;
    };
    // 100 - 30 = 70 are lacking, a balance of 150 lacks nothing and does not go negative, and a
    // balance of -20 counts as zero, so the answer is 100 and not 120.
    for (const Case c : {Case{30, 70}, Case{150, 0}, Case{-20, 100}}) {
        save().AddCurrency("currency_gems", c.saved - save().GetCurrency("currency_gems"));
        // These gems must not lower the result: if they counted, 30 saved would lack only 20.
        gems->Collect(50);
        EXPECT_EQ(cGemOperations::GetGemsRequiredToEnterGatcha(), c.expected) << c.saved << " saved";
    }
}

}  // namespace
