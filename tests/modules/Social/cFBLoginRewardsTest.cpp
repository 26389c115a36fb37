// The social-network login reward on the real store: 5 s of frame time after the award starts the
// items are given with the login reason, the counter is committed and an upload asked for; a later
// install run pays no consumable again, a non-consumable only while not owned; at most one award
// per run. The manager's queue pays while logged in and is dropped otherwise.
#include "modules/Social/cFBLoginRewards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Social/cFacebookManager.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/Sync/DB/cVNDatabaseController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/social/SocialSdk.h"
#include "tests/modules/Store/StoreWorld.h"

namespace {

using Varnel::Store::cVurnStoreManager;
using Varnel::VNSocial::cFBLoginRewards;
using Reward = cFBLoginRewards::cFBLoginReward;
using Type = cFBLoginRewards::eRewardType;

constexpr const char* kGems = "currency_gems";
constexpr const char* kStadium = "kvr_zdqeast";

struct FBLoginRewardsTest : ::testing::Test {
    storetest::StoreWorld world;
    std::vector<std::string> given;
    // Declared after `given` and therefore destroyed before it, as the connected handler writes
    // into that vector.
    engine::Subscription currency, item;

    cSaveDataComponent_VurnStore& save() { return *Main::SaveDataComponentVurnStore; }

    // Not run from SetUp: the queue test leaves this world unstarted and starts a fresh one for
    // each case.
    void StartWorld() {
        world.Start();
        engine::GameObject::Create("StoreManager").AddComponent<cVurnStoreManager>();
        currency = cVurnStoreManager::OnGiveCurrencyForFree.Connect(
            [this](const std::string& id, std::int32_t amount, const std::string& reason) {
                given.push_back(id + " " + std::to_string(amount) + " " + reason);
            });
    }

    cFBLoginRewards& CreateRewards() {
        auto& object = engine::GameObject::Create("FacebookManager");
        auto& rewards = object.AddComponent<cFBLoginRewards>();
        // The order matters to callers: the first test hooks its action to index 0, the
        // consumable.
        rewards.m_LoginRewards = {Reward{kGems, 100, Type::REWARD_CONSUMABLE, {}},
                                  Reward{kStadium, 1, Type::REWARD_NON_CONSUMABLE, {}}};
        return rewards;
    }
};

TEST_F(FBLoginRewardsTest, TheFirstAwardPaysAfterFiveSecondsCommitsTheCounterAndAsksForAnUpload) {
    StartWorld();
    auto& sync = engine::GameObject::Create("Sync").AddComponent<Varnel::Sync::cVNDatabaseController>();
    // Logged in, with the upload held pending so that the request shows.
    sync.m_IsLoggedIn = true;
    sync.m_DelayForUpload = 1e6f;
    auto& rewards = CreateRewards();
    int actions = 0;
    rewards.m_LoginRewards[0].m_RewardGivenAction = [&] { ++actions; };
    // Balances are compared with a reading taken beforehand, so the tests do not depend on what a
    // new save starts with.
    const int gems = save().GetCurrency(kGems);
    EXPECT_EQ(rewards.GetRewardCount(), 0);

    rewards.GiveReward(false);
    // The request is on record at once, although the items come only after the wait.
    EXPECT_TRUE(rewards.HaveRewardsBeenRequested());
    // At 60 frames a second, 290 frames are about 4.83 s and the 20 that follow bring the total to
    // about 5.17 s, so the two balance checks lie on either side of the 5 s wait.
    world.Step(290);
    EXPECT_EQ(save().GetCurrency(kGems), gems) << "not before 5 s";
    world.Step(20);

    EXPECT_TRUE(rewards.HaveRewardsBeenProcessed());
    EXPECT_EQ(save().GetCurrency(kGems), gems + 100);
    // Comparing the whole list also catches a second payment or a different reason, which the
    // balance alone would not explain.
    EXPECT_EQ(given, std::vector<std::string>{"currency_gems 100 Facebook Login Reward"});
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(save().HavePurchase(kStadium));
    EXPECT_EQ(sync.State(), Varnel::Sync::cVNDatabaseController::eState::STATE_UPLOAD_MY_DATA) << "an upload asked for";
    // Closing the preferences before reading makes this a check of the stored counter, not of a
    // value still held in memory. The default of -1 tells an absent key from a counter of 0.
    engine::PlayerPrefs::Close();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cFBLoginRewards::m_PrefRewardCount, -1), 1) << "committed";
    EXPECT_FALSE(rewards.ShouldRequestRewards()) << "the status never returns to idle in this run";
}

// Uses no fixture, because each case builds its own world and needs neither the fixture's world
// nor its currency handler.
TEST(FBLoginRewardsRepeat, ARewardedInstallGetsNoConsumableAndNoOwnedItem) {
    auto save = []() -> cSaveDataComponent_VurnStore& { return *Main::SaveDataComponentVurnStore; };
    struct Case {
        const char* name;
        bool owned;
        bool firstLogin;
        int gems;
        bool stadiumGiven;
    };
    // All cases start with a stored reward count of 1. The first two therefore pay no gems, and
    // ownership alone decides about the stadium. In the third, the first-login argument outweighs
    // the stored count and 100 gems are paid, yet the owned stadium is still not given again.
    const Case cases[] = {
        {"not owned", false, false, 0, true},
        {"owned", true, false, 0, false},
        {"a first login the sync reports", true, true, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storetest::StoreWorld fresh;
        fresh.Start();
        engine::GameObject::Create("StoreManager").AddComponent<cVurnStoreManager>();
        // Written before the component exists, so the component meets an install that has already
        // been rewarded once.
        engine::PlayerPrefs::SetInt(cFBLoginRewards::m_PrefRewardCount, 1);
        if (c.owned) save().AddPurchase(kStadium, -1);
        // Taken after the purchase made for the owned case, so that purchase is not mistaken for a
        // reward.
        const int purchases = save().GetSaveData().GetPurchaseCount(kStadium);
        auto& object = engine::GameObject::Create("FacebookManager");
        auto& rewards = object.AddComponent<cFBLoginRewards>();
        rewards.m_LoginRewards = {Reward{kGems, 100, Type::REWARD_CONSUMABLE, {}},
                                  Reward{kStadium, 1, Type::REWARD_NON_CONSUMABLE, {}}};
        const int gems = save().GetCurrency(kGems);

        rewards.GiveReward(c.firstLogin);
        fresh.Step(320);

        EXPECT_TRUE(rewards.HaveRewardsBeenProcessed());
        EXPECT_EQ(save().GetCurrency(kGems) - gems, c.gems);
        // Compares counts instead of asking whether the item is owned, since in the owned cases
        // that would be true with or without a new grant.
        EXPECT_EQ(save().GetSaveData().GetPurchaseCount(kStadium) != purchases, c.stadiumGiven);
    }
}

TEST_F(FBLoginRewardsTest, TheManagersQueuePaysWhileLoggedInAndIsDroppedOtherwise) {
    for (const bool loggedIn : {true, false}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
        storetest::StoreWorld fresh;
        fresh.Start();
        engine::GameObject::Create("StoreManager").AddComponent<cVurnStoreManager>();
        // The login state is set before the manager is created, so the manager never sees the
        // state left by the previous case.
        social::Sdk::Configure(social::AccessToken{"1001", "token", {}}, loggedIn, social::Sdk::LoginAnswer::Accept);
        auto& object = engine::GameObject::Create("FacebookManager");
        // The reward component goes on the same object and is added first, so it is there whenever
        // the manager looks for it.
        auto& rewards = object.AddComponent<cFBLoginRewards>();
        rewards.m_LoginRewards = {Reward{kGems, 100, Type::REWARD_CONSUMABLE, {}}};
        auto& manager = object.AddComponent<cFacebookManager>();
        fresh.Step(1);
        const int gems = save().GetCurrency(kGems);

        manager.ProcessLoginRewards();
        EXPECT_TRUE(manager.m_QueueGiveLoginRewards) << "the reward component was found on the object";
        fresh.Step(320);

        // The queue flag falls in both cases, so it cannot tell payment from dropping; the
        // processed status and the balance below do that.
        EXPECT_FALSE(manager.m_QueueGiveLoginRewards);
        EXPECT_EQ(rewards.HaveRewardsBeenProcessed(), loggedIn);
        EXPECT_EQ(save().GetCurrency(kGems) - gems, loggedIn ? 100 : 0);
    }
}

}  // namespace
