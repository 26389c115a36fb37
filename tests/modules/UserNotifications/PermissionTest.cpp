/*
 * Checks when the game asks for permission to notify and what it stores of the answer. The rules
 * count gifts and completed challenges and queue a prompt at a threshold; the manager then shows
 * it if the stored status allows, and an accept or a refusal updates that status. Preferences
 * outlive a world here, so ending one world and creating another stands for a new session. A
 * stored status has to be written before Create, because the manager reads it on starting.
 */
#include <gtest/gtest.h>

#include "tests/modules/UserNotifications/NotificationsFixture.h"

using engine::PlayerPrefs;
using notifications::NotificationCenter;
using Status = cUserNotificationManager::ePermissionStatus;

namespace {

struct PermissionTest : NotificationsFixture {};

}  // namespace

// The fallback of 5 would come back for a missing key, so -1 and 0 prove that the start wrote both
// defaults. A stored 0 is then read as a refusal.
TEST_F(PermissionTest, StartStoresTheDefaultsAndReadsTheStoredStatus) {
    Create();
    EXPECT_EQ(manager->m_PermissionsGranted, Status::NOT_REQUESTED);
    EXPECT_EQ(PlayerPrefs::GetInt("LocalNotificationPermissions", 5), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("LocalNotificationLastAsked", 5), 0);
    EXPECT_EQ(manager->GetLocalNotificationRules(), rules);

    world.reset();
    PlayerPrefs::SetInt("LocalNotificationPermissions", 0);
    Create();
    EXPECT_EQ(manager->m_PermissionsGranted, Status::DENIED);
}

// The first prompt comes after 3 gifts and the next after 5 more, at gift 8. From then on the last
// entry repeats, which gives 13 and 18.
TEST_F(PermissionTest, ThresholdsStepThroughTheirArrayAndPersist) {
    Create([](auto&, cLocalNotificationRules& r) { r.m_GiftsBetweenRequests = {3, 5}; });
    std::vector<int> queuedAt;
    for (int gift = 1; gift <= 18; ++gift) {
        if (gift == 6) {
            // A new session continues the count from the preferences.
            world.reset();
            // Two of the five gifts are already counted here, so gift 8 is hit only if both the
            // counter and the index were stored.
            PlayerPrefs::Close();
            Create([](auto&, cLocalNotificationRules& r) { r.m_GiftsBetweenRequests = {3, 5}; });
        }
        rules->SetFreeGiftGiven();
        if (manager->ShowLocalNotificationRequestPopup()) queuedAt.push_back(gift);
    }
    EXPECT_EQ(queuedAt, (std::vector<int>{3, 8, 13, 18}));
    // Past the end the index stays one beyond the last entry, which keeps applying.
    EXPECT_EQ(PlayerPrefs::GetInt("pref_notif_Index"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("pref_free_gift_counter"), 0);
    // This is the fixture's fixed instant in Unix seconds. The few frames that run don't reach the
    // next second.
    EXPECT_EQ(manager->m_TimeLastAsked, 1772492400);
    EXPECT_EQ(PlayerPrefs::GetInt("LocalNotificationLastAsked"), 1772492400);
}

// The gift between the two challenges must not complete the challenge threshold of 2; it goes to
// its own counter. Reaching the threshold queues the prompt, announces its reason and moves the
// index on, before the manager is asked to show it.
TEST_F(PermissionTest, DailyChallengesCountSeparatelyAndPrepareThePageForTheirReason) {
    Create([](auto&, cLocalNotificationRules& r) { r.m_DailyChallengesBetweenRequests = {2, 4}; });
    std::vector<cLocalNotificationRules::ePrePromptReason> reasons;
    auto subscription = cLocalNotificationRules::PrePromptPrepared.Connect([&](auto r) { reasons.push_back(r); });
    rules->SetDailyChallengeCompleted();
    rules->SetFreeGiftGiven();
    EXPECT_FALSE(rules->m_QueuePopup);
    rules->SetDailyChallengeCompleted();
    EXPECT_TRUE(rules->m_QueuePopup);
    EXPECT_EQ(reasons, (std::vector{cLocalNotificationRules::ePrePromptReason::DAILY_CHALLENGE}));
    EXPECT_EQ(PlayerPrefs::GetInt("pref_notif_DC_Index"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("pref_free_gift_counter"), 1);
}

// The queue flag is set directly, so the counts play no part. It is used up only when the prompt
// is shown; a status that blocks the prompt leaves it set.
TEST_F(PermissionTest, TheStatusDecidesWhetherAQueuedPrePromptShows) {
    const struct {
        const char* name;
        int stored;
        bool requestFirst;
        bool shown;
        bool stillQueued;
    } cases[] = {
        {"never asked", -1, true, true, false},
        {"refused before", 0, true, true, false},
        {"granted: the flag stays", 1, true, false, true},
        {"permission not required", -1, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt("LocalNotificationPermissions", c.stored);
        // The action holds a reference to this counter, and the world that owns the manager ends
        // before the counter goes out of scope.
        int actions = 0;
        Create([&](cUserNotificationManager& m, auto&) {
            m.m_RequestPermissionsBeforeShowing = c.requestFirst;
            m.m_RequestPermissionAction = [&] { ++actions; };
        });
        rules->m_QueuePopup = true;
        EXPECT_EQ(manager->ShowLocalNotificationRequestPopup(), c.shown);
        EXPECT_EQ(actions, c.shown ? 1 : 0);
        EXPECT_EQ(rules->m_QueuePopup, c.stillQueued);
        world.reset();
    }
}

// The manager has no rules component beside it and no request action, so it must report that
// nothing was shown.
TEST_F(PermissionTest, WithoutRulesOrRegistrationThePrePromptNeverShows) {
    world.emplace();
    auto& bare = engine::GameObject::Create("Bare").AddComponent<cUserNotificationManager>();
    world->Step(1.f / 60.f);
    EXPECT_EQ(bare.GetLocalNotificationRules(), nullptr);
    EXPECT_FALSE(bare.ShowLocalNotificationRequestPopup());
}

// From level 33 Android asks the user at run time, so an accept leaves a request pending until
// frames have run. At 32 there is no request and the system's own setting decides. The game's
// status becomes granted even where the system refuses, because the two are kept apart.
TEST_F(PermissionTest, AcceptingAsksTheSystemOnceFromLevel33AndWaitsForTheAnswer) {
    const struct {
        int sdk;
        bool allow;
        bool pendingAfterAccept;
        bool enabledAfterwards;
    } cases[] = {{33, true, true, true}, {33, false, true, false}, {32, true, false, true}, {32, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "SDK " << c.sdk << " allow " << c.allow);
        android::DesktopSystem::SetSdkInt(c.sdk);
        NotificationCenter::settings() = {c.allow, 5};
        // The cases share one data folder, so the stored status and the notification state are
        // both removed. Otherwise the second case would start as already granted.
        PlayerPrefs::DeleteAll();
        std::filesystem::remove(NotificationCenter::StatePath());
        Create();
        manager->PlayerResponse_AllowNotifications();
        EXPECT_EQ(NotificationCenter::RequestPending(), c.pendingAfterAccept);
        // A second accept finds the status granted and asks nothing more.
        manager->PlayerResponse_AllowNotifications();
        Step(6);
        EXPECT_FALSE(NotificationCenter::RequestPending());
        EXPECT_EQ(NotificationCenter::AreNotificationsEnabled(), c.enabledAfterwards);
        EXPECT_EQ(manager->m_PermissionsGranted, Status::GRANTED);
        EXPECT_EQ(PlayerPrefs::GetInt("LocalNotificationPermissions"), 1);
        // The routine that waits for the system's answer must have ended, whether the answer was
        // yes or no.
        EXPECT_EQ(world->routineCount(), 0u);
        world.reset();
    }
}

TEST_F(PermissionTest, RefusingStoresDenied) {
    Create();
    manager->PlayerResponse_DenyNotifications();
    EXPECT_EQ(manager->m_PermissionsGranted, Status::DENIED);
    EXPECT_EQ(PlayerPrefs::GetInt("LocalNotificationPermissions"), 0);
    EXPECT_FALSE(manager->CanScheduleNotifications());
}
