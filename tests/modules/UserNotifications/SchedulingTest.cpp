/*
 * Checks what gets scheduled when the game is paused. For each schedule the manager gathers the
 * definitions of its groups, drops those with missing text or a failing rule, picks one of the
 * rest and hands it to the notification center; resuming cancels them. Rules also fill in the
 * names used in the texts, taken from the social registry. The manager's lists are set inside the
 * Create callback, before it wakes, and permission has to be stored before Create.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/Runtime/PlatformUtils.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "platform/engine/Random.h"
#include "tests/modules/UserNotifications/NotificationsFixture.h"
#include "tests/support/LogCapture.h"

using engine::PlayerPrefs;
using notifications::NotificationCenter;
using Manager = cUserNotificationManager;
using R = Manager::eNotificationRule;
using Channels = cLocalNotificationChannel::NotificationChannels;
using Kelvane::SocialPlay::AbstractSocialPlayManager;
using Kelvane::SocialPlay::eSocialType;

namespace {

// The one text option holds a title, a subtitle and a body, in that order. The subtitle has a
// placeholder, so a test can see whether a name was filled in.
Manager::cLocalNotification Definition(const std::string& group, std::vector<R> rules, std::string body) {
    Manager::cLocalNotification d;
    d.m_NotificationGroupName = group;
    for (R r : rules) d.m_Rules.push_back({r});
    d.m_TextOptions = {{"Title", "Hey [Player]", std::move(body)}};
    return d;
}

// With no hours and no rules the delay is exactly 24 hours, which makes the firing time
// predictable.
Manager::cLocalNotificationSchedule InADay(std::vector<std::string> groups) {
    Manager::cLocalNotificationSchedule s;
    s.m_Days = 1;
    s.m_ChooseFromGroups = std::move(groups);
    return s;
}

cLocalNotificationChannel Channel(Channels id, Kelvane::Notifications::Importance importance) {
    cLocalNotificationChannel c;
    c.ChannelId = id;
    c.ChannelName = "Name";
    c.ChannelDescription = "Description";
    c.Importance = importance;
    return c;
}

struct SchedulingTest : NotificationsFixture {
    // Call it before Create: the manager reads the stored status when it starts, so a later change
    // would not reach it.
    void Grant() { PlayerPrefs::SetInt("LocalNotificationPermissions", 1); }
    // The pause itself triggers the scheduling, so the list can be read at once without running a
    // frame.
    std::vector<notifications::ScheduledNotification> Pause() {
        world->SetApplicationPaused(true);
        return NotificationCenter::Scheduled();
    }
};

}  // namespace

// Each schedule names one group with one definition, so no chance is involved and the results keep
// the order of the schedules. The level rule passes without a registry, but nobody supplies a
// friend's name, so "[Friend]" stays in the text. The first schedule sets no channel and ends up
// in "General".
TEST_F(SchedulingTest, PausingSchedulesOnePerScheduleAndResumingCancelsThem) {
    Grant();
    Create([](Manager& m, auto&) {
        m.m_LocalNotificationChannels = {Channel(Channels::General, Kelvane::Notifications::Importance::DEFAULT),
                                         Channel(Channels::FreeGift, Kelvane::Notifications::Importance::HIGH)};
        m.m_LocalNotificationSchedule = {InADay({"A"}), InADay({"B"})};
        m.m_LocalNotificationSchedule[1].m_Channel = Channels::FreeGift;
        m.m_LocalNotifications = {Definition("A", {}, "Come back to [GAMENAME]"),
                                  Definition("B", {R::REQUIRE_COMPLETE_LEVELS}, "[Friend] waits")};
    });
    const auto scheduled = Pause();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].text, "Come back to Running Back");
    // The subtitle is the shown title from level 24; unfilled names stay as written.
    EXPECT_EQ(scheduled[0].title, "Hey [Player]");
    EXPECT_EQ(scheduled[1].text, "[Friend] waits");
    EXPECT_EQ(scheduled[0].channel, "General");
    EXPECT_EQ(scheduled[1].channel, "FreeGift");
    EXPECT_EQ(scheduled[0].fireTime.ToIso8601(), "2026-03-03T23:00:00+00:00");
    EXPECT_EQ(scheduled[0].smallIcon, "notification_small");
    EXPECT_EQ(scheduled[0].largeIcon, "app_icon");
    EXPECT_TRUE(scheduled[0].autoCancel);

    // The state file has to agree with the list in memory, since it is what remains after the
    // process ends.
    const auto state = nlohmann::json::parse(std::ifstream(NotificationCenter::StatePath()));
    ASSERT_EQ(state["channels"].size(), 2u);
    EXPECT_EQ(state["channels"][1]["id"], "FreeGift");
    // The game's importance is translated to Android's scale, where high is 4.
    EXPECT_EQ(state["channels"][1]["importance"], 4);
    EXPECT_EQ(state["scheduled"][0]["fire_time"], "2026-03-03T23:00:00+00:00");

    // A player who is back in the game must not get the reminders of the last pause.
    world->SetApplicationPaused(false);
    EXPECT_TRUE(NotificationCenter::Scheduled().empty());
}

// Nothing was granted, so the status is still the default of not requested. The pause then leaves
// a log message and no notification.
TEST_F(SchedulingTest, WithoutTheGamesPermissionNothingIsScheduled) {
    testing_support::LogCapture log;
    Create([](Manager& m, auto&) {
        m.m_LocalNotificationSchedule = {InADay({"A"})};
        m.m_LocalNotifications = {Definition("A", {}, "Body")};
    });
    EXPECT_TRUE(Pause().empty());
    EXPECT_TRUE(log.Contains("Can't schedule notifications as permissions have not been set"));
}

TEST_F(SchedulingTest, OldLevelsShowTheTitleAndNewOnesTheSubtitle) {
    for (int sdk : {23, 24}) {
        Grant();
        android::DesktopSystem::SetSdkInt(sdk);
        // PlatformUtils keeps values in statics that outlive a world. They are dropped here so
        // that the second pass sees level 24 and not what was read for 23.
        Kelvane::Base::Runtime::PlatformUtils::ResetStatics();
        Create([](Manager& m, auto&) {
            m.m_LocalNotificationSchedule = {InADay({"A"})};
            m.m_LocalNotifications = {Definition("A", {}, "Body")};
        });
        const auto scheduled = Pause();
        ASSERT_EQ(scheduled.size(), 1u);
        EXPECT_EQ(scheduled[0].title, sdk == 23 ? "Title" : "Hey [Player]");
        // Resuming cancels this pass's notification, so the next pass doesn't find two where it
        // expects one.
        world->SetApplicationPaused(false);
        world.reset();
    }
}

// "[Nothing]" is a group name with a meaning of its own: it enters the draw as a candidate that
// schedules nothing. With one real candidate beside it about 100 of 200 draws should schedule. The
// standard deviation is about 7, so 70 to 130 leaves over four of them on both sides. A group
// without definitions schedules nothing either.
TEST_F(SchedulingTest, NothingIsAChoiceAmongTheCandidates) {
    const struct {
        const char* name;
        std::vector<std::string> groups;
        int minimum;
        int maximum;
    } cases[] = {
        {"only nothing", {"[Nothing]"}, 0, 0},
        {"no candidate at all", {"Missing"}, 0, 0},
        {"one candidate", {"A"}, 200, 200},
        {"one candidate or nothing", {"A", "[Nothing]"}, 70, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grant();
        // The fixed seed makes the draws repeat from run to run, so the count can't fail by chance
        // now and then.
        engine::Random::InitState(7);
        Create([&](Manager& m, auto&) {
            m.m_LocalNotificationSchedule = {InADay(c.groups)};
            m.m_LocalNotifications = {Definition("A", {}, "Body")};
            // With the cancelling at the start switched off, the test alone decides when the list
            // is emptied.
            m.m_CancelAllScheduledNotificationsOnGameStart = false;
        });
        // The case before may have left its 200 notifications in the shared data folder, which
        // would spoil this count.
        NotificationCenter::CancelAll();
        // Scheduling is called directly, without pausing and resuming, because a resume would
        // cancel what the earlier rounds added. The calls add up, so the final size is the number
        // of draws that picked a notification.
        for (int i = 0; i < 200; ++i) manager->ScheduleLocalNotifications();
        const int count = static_cast<int>(NotificationCenter::Scheduled().size());
        EXPECT_GE(count, c.minimum);
        EXPECT_LE(count, c.maximum);
        world.reset();
    }
}

// The three definitions share the group and fail for different reasons: an empty body, no text
// option, and a login rule without a registry to confirm it. The result is empty only if all three
// are dropped.
TEST_F(SchedulingTest, ADefinitionWithAnEmptyTextOrAFailingRuleIsNoCandidate) {
    Grant();
    Create([](Manager& m, auto&) {
        m.m_LocalNotificationSchedule = {InADay({"A"})};
        auto emptyBody = Definition("A", {}, "");
        auto noTexts = Definition("A", {}, "Body");
        noTexts.m_TextOptions.clear();
        m.m_LocalNotifications = {emptyBody, noTexts, Definition("A", {R::REQUIRE_FACEBOOK_LOGIN}, "Body")};
    });
    EXPECT_TRUE(Pause().empty());
}

// Channels are registered in list order. The first is in place before the unknown value is met,
// and the third is never reached although its importance is valid. LOW arrives as 2 on Android's
// scale.
TEST_F(SchedulingTest, AChannelOfUnknownImportanceEndsTheRegistration) {
    Create([](Manager& m, auto&) {
        m.m_LocalNotificationChannels = {Channel(Channels::General, Kelvane::Notifications::Importance::LOW),
                                         Channel(Channels::FreeGift, static_cast<Kelvane::Notifications::Importance>(3)),
                                         Channel(Channels::DailyChallenge, Kelvane::Notifications::Importance::HIGH)};
    });
    const auto channels = NotificationCenter::Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].importance, 2);
}

namespace {

// A registry with the local player and friends on the board "Main", by weekly score.
struct Registry {
    struct Person {
        std::vector<std::pair<eSocialType, std::string>> identities;
        std::int32_t score;
    };
    // The component belongs to the world, not to this struct, so it stays usable after a temporary
    // Registry is gone. The rule cases depend on that.
    AbstractSocialPlayManager* registry = nullptr;

    // It needs a current world to create its object in. The board is set inside the creation
    // group, so it is there when the manager wakes; passing false for `board` leaves it out, and
    // then there is no ranking to find friends on.
    Registry(std::vector<std::pair<eSocialType, std::string>> me, std::int32_t myScore, std::vector<Person> others,
             bool board = true) {
        engine::World::Current().BeginCreationGroup();
        registry = &engine::GameObject::Create("SocialPlayerManager").AddComponent<AbstractSocialPlayManager>();
        if (board) registry->m_LeaderboardModes = {{"Main", true, 2, -1}};
        engine::World::Current().EndCreationGroup();
        // The local player and the others go through the same steps, so they differ only in the
        // accounts and score given. A person without identities still gets a score and so takes a
        // place on the board.
        auto add = [](Kelvane::SocialPlay::SocialPlayer& p, const Person& person) {
            for (const auto& [type, name] : person.identities) p.AddSocialAccount(type, name + "-id", name, "");
            p.ForceScoreUpdate(person.score, "Main", 0, -1, -1);
        };
        add(*registry->Me(), {std::move(me), myScore});
        for (const Person& person : others) add(registry->AddPlayer(), person);
    }
};

constexpr eSocialType FB = eSocialType::SOCIAL_FACEBOOK;
constexpr eSocialType GS = eSocialType::SOCIAL_NATIVE;

}  // namespace

// Without a registry the rules that demand an absence pass, and those that demand a login or a
// friend fail. Login rules fill the player's name, with Facebook preferred over game services, and
// leaderboard rules fill the friend's.
TEST_F(SchedulingTest, RulesAskTheRegistryAndFillTheNames) {
    // With 9 points against 5 and 7, the player leads and the named friend is the runner-up, Bo.
    // With 1 point the friend named is the leader, again Bo. A tie at 5 counts as being top.
    // Leading alone fails, and so does leading a runner-up without a service account, as neither
    // gives a name to show.
    const struct {
        const char* name;
        // It runs after the case's world has been made, because the registry is created in the
        // current world. An empty function leaves that world without one.
        std::function<void()> arrange;
        R rule;
        bool passes;
        const char* player;
        const char* friendName;
    } cases[] = {
        {"no registry: no login", [] {}, R::REQUIRE_NO_FACEBOOK_LOGIN, true, "", ""},
        {"no registry: no social login", [] {}, R::REQUIRE_NO_SOCIAL_LOGIN, true, "", ""},
        {"no registry: no friends", [] {}, R::REQUIRE_NO_FRIENDS_AT_ALL_IN_ANY_SERVICE, true, "", ""},
        {"no registry: levels", [] {}, R::REQUIRE_COMPLETE_LEVELS, true, "", ""},
        {"no registry: facebook login", [] {}, R::REQUIRE_FACEBOOK_LOGIN, false, "", ""},
        {"no registry: any friend", [] {}, R::REQUIRE_AT_LEAST_1_FRIEND_ON_ANY_SERVICE, false, "", ""},
        {"self only: no social login", [] { Registry({}, 0, {}); }, R::REQUIRE_NO_SOCIAL_LOGIN, true, "", ""},
        {"self only: any login", [] { Registry({}, 0, {}); }, R::REQUIRE_ANY_SOCIAL_LOGIN, false, "", ""},
        {"facebook login", [] { Registry({{FB, "Ann"}}, 0, {}); }, R::REQUIRE_FACEBOOK_LOGIN, true, "Ann", ""},
        {"game services login", [] { Registry({{GS, "Gus"}}, 0, {}); }, R::REQUIRE_ANY_SOCIAL_LOGIN, true, "Gus", ""},
        {"facebook before game services", [] { Registry({{GS, "Gus"}, {FB, "Ann"}}, 0, {}); },
         R::REQUIRE_ANY_SOCIAL_LOGIN, true, "Ann", ""},
        {"weekly board", [] { Registry({}, 0, {}); }, R::REQUIRE_WEEKLY_TOURNAMENT, true, "", ""},
        {"no board of that name", [] { Registry({{FB, "Ann"}}, 0, {{{{FB, "Bo"}}, 5}}, false); },
         R::REQUIRE_AT_LEAST_1_FACEBOOK_FRIEND, false, "", ""},
        {"alone on facebook", [] { Registry({{FB, "Ann"}}, 0, {{{{GS, "Gus"}}, 5}}); },
         R::REQUIRE_NO_FRIENDS_ON_FACEBOOK, true, "", ""},
        {"a facebook friend", [] { Registry({{FB, "Ann"}}, 0, {{{{FB, "Bo"}}, 5}}); },
         R::REQUIRE_AT_LEAST_1_FACEBOOK_FRIEND, true, "", ""},
        {"a friend anywhere", [] { Registry({}, 0, {{{{GS, "Gus"}}, 5}}); }, R::REQUIRE_AT_LEAST_1_FRIEND_ON_ANY_SERVICE,
         true, "", ""},
        {"friends exist", [] { Registry({}, 0, {{{{GS, "Gus"}}, 5}}); }, R::REQUIRE_NO_FRIENDS_AT_ALL_IN_ANY_SERVICE,
         false, "", ""},
        {"top of facebook, tie goes to me", [] { Registry({{FB, "Ann"}}, 5, {{{{FB, "Bo"}}, 5}}); },
         R::REQUIRE_TOP_OF_FACEBOOK_LEADERBOARD, true, "", "Bo"},
        {"not top of facebook", [] { Registry({{FB, "Ann"}}, 4, {{{{FB, "Bo"}}, 5}}); },
         R::REQUIRE_NOT_TOP_OF_FACEBOOK_LEADERBOARD, true, "", "Bo"},
        {"top of facebook needs a second player", [] { Registry({{FB, "Ann"}}, 5, {}); },
         R::REQUIRE_TOP_OF_FACEBOOK_LEADERBOARD, false, "", ""},
        {"top of the board", [] { Registry({}, 9, {{{{GS, "Gus"}}, 5}, {{{FB, "Bo"}}, 7}}); },
         R::REQUIRE_TOP_OF_LEADERBOARD, true, "", "Bo"},
        {"top of the board, the second on no service", [] { Registry({}, 9, {{{}, 7}}); }, R::REQUIRE_TOP_OF_LEADERBOARD,
         false, "", ""},
        {"not top of the board", [] { Registry({}, 1, {{{{GS, "Gus"}}, 5}, {{{FB, "Bo"}}, 7}}); },
         R::REQUIRE_NOT_TOP_OF_LEADERBOARD, true, "", "Bo"},
        {"not top of the board, but top", [] { Registry({}, 8, {{{{GS, "Gus"}}, 5}}); },
         R::REQUIRE_NOT_TOP_OF_LEADERBOARD, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing the world destroys the one before it, so a registry from an earlier case can't
        // answer for this one.
        world.emplace();
        c.arrange();
        // PassRule writes into this object, so it is made anew for each case; a name left from an
        // earlier rule would hide that nothing was filled in.
        Manager::NotificationTextSubstitutions names;
        // The board is registered as "Main" and asked for as "main", so the cases that find
        // friends or ranks also show that letter case doesn't matter.
        EXPECT_EQ(Manager::PassRule(c.rule, "main", names), c.passes);
        EXPECT_EQ(names.PlayerName, c.player);
        EXPECT_EQ(names.FriendName, c.friendName);
    }
}
