/*
 * Checks the reminders that the free gift and the daily challenge schedule when the application is
 * paused: their delays, their messages and when there are none. A case launches a fresh world
 * holding both managers and both reminders, sets how long the gift or the challenge set has left,
 * and then calls On, which pauses the application and reads back what was scheduled. That order
 * matters, because the delays are worked out from the state at the pause.
 */
#include <gtest/gtest.h>

#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cFreeGiftManager.h"
#include "game/Notifications/cLocalNotificationDailyChallenge.h"
#include "game/Notifications/cLocalNotificationFreeGift.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Random.h"
#include "tests/modules/UserNotifications/NotificationsFixture.h"

using notifications::NotificationCenter;
using engine::LocalTime;

namespace {

struct RemindersTest : NotificationsFixture {
    // These point into the current world, so they are valid from Launch until world.reset().
    cFreeGiftManager* gift = nullptr;
    cDailyChallengeManager* challenges = nullptr;
    cLocalNotificationFreeGift* giftReminder = nullptr;
    cLocalNotificationDailyChallenge* challengeReminder = nullptr;

    void Launch(bool granted, std::vector<std::string> options) {
        // Written before the manager is created, so it starts with the permission already decided:
        // 1 for granted, -1 for not.
        engine::PlayerPrefs::SetInt("LocalNotificationPermissions", granted ? 1 : -1);
        Create([&](cUserNotificationManager& m, auto&) {
            giftReminder = &m.gameObject().AddComponent<cLocalNotificationFreeGift>();
            giftReminder->m_NotificationOptions = options;
            challengeReminder = &m.gameObject().AddComponent<cLocalNotificationDailyChallenge>();
            challengeReminder->m_NotificationOptions = options;
            engine::GameObject::Create("PlayerSave").AddComponent<cSaveDataComponent_Player>();
            gift = &engine::GameObject::Create("FreeGiftManager").AddComponent<cFreeGiftManager>();
            challenges = &engine::GameObject::Create("DailyChallengeManager").AddComponent<cDailyChallengeManager>();
        });
    }
    // The last gift was given just now and the next waits `seconds`; 0 leaves a new player's gift ready.
    void GiftDueIn(std::int32_t seconds) {
        if (seconds > 0) {
            gift->m_FreeGiftTimeIntervals = {seconds};
            Main::SaveDataComponentPlayer->GetSaveData().SetLastFreeGiftData(0);
        }
        gift->GetTimeTillNextFreeGift(true);
    }
    // The current set expires `seconds` from now.
    void ChallengesExpireIn(double seconds) {
        // A negative count puts the expiry in the past.
        challenges->m_DailyChallengeExpireTime = engine::DateTime::Now() + engine::TimeSpan::FromSeconds(seconds);
    }
    // Seconds after the pause of each reminder on the channel, in order, with its message.
    std::vector<std::pair<std::int64_t, std::string>> On(const std::string& channel) {
        // Reminders are scheduled on the pause, so the list is read after it.
        world->SetApplicationPaused(true);
        std::vector<std::pair<std::int64_t, std::string>> found;
        for (const auto& n : NotificationCenter::Scheduled())
            if (n.channel == channel) found.emplace_back(LocalTime::WholeSecondsBetween(LocalTime::Now(), n.fireTime), n.text);
        return found;
    }
};

}  // namespace

TEST_F(RemindersTest, FreeGiftRemindersFollowTheCountdown) {
    // A gift due in 10 or 29 seconds is announced at 180 instead, and one due in 3600 at 3600; a
    // second reminder follows 10800 seconds, three hours, later. A gift that is ready gets a
    // single reminder after those three hours.
    const struct {
        const char* name;
        std::int32_t secondsLeft;
        std::vector<std::int64_t> delays;
    } cases[] = {
        {"due in 10 seconds", 10, {180, 180 + 10800}},
        {"due in 29 seconds", 29, {180, 180 + 10800}},
        {"due in an hour", 3600, {3600, 3600 + 10800}},
        {"ready", 0, {10800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launch(true, {"Only"});
        GiftDueIn(c.secondsLeft);
        std::vector<std::int64_t> delays;
        for (const auto& [delay, text] : On("FreeGift")) {
            delays.push_back(delay);
            EXPECT_EQ(text, "Only");
        }
        EXPECT_EQ(delays, c.delays);
        world.reset();
    }
}

TEST_F(RemindersTest, TwoFreeGiftRemindersNeverRepeatAMessage) {
    // The message is drawn at random; two independent draws from two messages would match about
    // half the time, so 20 seeds would expose a repeat.
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        Launch(true, {"a", "b"});
        GiftDueIn(600);
        const auto reminders = On("FreeGift");
        ASSERT_EQ(reminders.size(), 2u);
        EXPECT_NE(reminders[0].second, reminders[1].second) << "seed " << seed;
        world.reset();
    }
}

TEST_F(RemindersTest, TheDailyChallengeReminderComesHoursAfterTheRefresh) {
    // The reminder comes three hours after the refresh: 7200 + 10800 is 18000, or five hours. For
    // a set that expired 10800 seconds ago that sum is 0, and nothing is scheduled.
    const struct {
        const char* name;
        double remaining;
        std::vector<std::int64_t> delays;
    } cases[] = {
        {"refreshing in 2 hours", 7200, {5 * 3600}},
        {"expired long ago", -10800, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launch(true, {"Go"});
        ChallengesExpireIn(c.remaining);
        std::vector<std::int64_t> delays;
        for (const auto& [delay, text] : On("DailyChallenge")) delays.push_back(delay);
        EXPECT_EQ(delays, c.delays);
        world.reset();
    }
}

TEST_F(RemindersTest, NoReminderWithoutPermissionOrMessages) {
    // Two launches, each lacking one need: first the permission, then the messages.
    Launch(false, {"Go"});
    GiftDueIn(600);
    ChallengesExpireIn(600);
    EXPECT_TRUE(On("FreeGift").empty());
    EXPECT_TRUE(On("DailyChallenge").empty());
    world.reset();
    Launch(true, {});
    GiftDueIn(600);
    ChallengesExpireIn(600);
    EXPECT_TRUE(NotificationCenter::Scheduled().empty());
    EXPECT_TRUE(On("FreeGift").empty());
}
