// The notification manager's object: the manager, the pre-prompt rules and the two reminder
// schedulers, with the channels, the schedules (all inside 09:00-21:00) and the definitions by the
// player's social situation.
#include "game/Notifications/cLocalNotificationDailyChallenge.h"
#include "game/Notifications/cLocalNotificationFreeGift.h"
#include "game/Scenes/MainSceneParts.h"
#include "modules/UserNotifications/cLocalNotificationRules.h"
#include "modules/UserNotifications/cUserNotificationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {

using Manager = cUserNotificationManager;
using Channels = cLocalNotificationChannel::NotificationChannels;
using Importance = Kelvane::Notifications::Importance;
using R = Manager::eNotificationRule;
using Rule = Manager::eScheduleRule;
using Time = Manager::eScheduleTimes;

std::vector<cLocalNotificationChannel> NotificationChannels() {
    // Derives both text terms from one word: "FreeGift" gives "Notification/ChannelFreeGift" and
    // "Notification/ChannelFreeGiftDescription". A new channel therefore needs two entries under
    // these exact names.
    auto channel = [](Channels id, const std::string& term, Importance importance) {
        cLocalNotificationChannel c;
        c.ChannelId = id;
        c.ChannelName = "Notification/Channel" + term;
        c.ChannelDescription = "Notification/Channel" + term + "Description";
        c.Importance = importance;
        return c;
    };
    return {channel(Channels::General, "General", Importance::DEFAULT),
            channel(Channels::FreeGift, "FreeGift", Importance::HIGH),
            channel(Channels::DailyChallenge, "DailyChallenge", Importance::DEFAULT)};
}

// Common base of the schedules: general channel, daytime window and the groups to choose from. It
// sets no delay, so the caller has to add days or weeks to the returned value.
Manager::cLocalNotificationSchedule DaytimeSchedule(const std::string& name, std::vector<std::string> groups) {
    Manager::cLocalNotificationSchedule schedule;
    schedule.m_ScheduleName = name;
    schedule.m_ChooseFromGroups = std::move(groups);
    schedule.m_Channel = Channels::General;
    schedule.m_Rules = {{Rule::DONT_SHOW_BEFORE, Time::_0900}, {Rule::DONT_SHOW_AFTER, Time::_2100}};
    return schedule;
}

std::vector<Manager::cLocalNotificationSchedule> Schedules() {
    auto tomorrow = DaytimeSchedule("Tomorrow", {"Comeback"});
    tomorrow.m_Days = 1;
    // Appended to the two daytime rules. Assigning a new list here would drop the 09:00 to 21:00
    // window.
    tomorrow.m_Rules.push_back({Rule::DONT_SHOW_WITHIN, Time::_0100});
    auto threeDays = DaytimeSchedule("ThreeDays", {"Comeback", "Friends"});
    threeDays.m_Days = 3;
    threeDays.m_SetBadgeNumber = true;
    // Group names are plain strings and have to be spelled as in Definitions(), where "Comeback",
    // "Friends" and "Week" are the names in use.
    auto week = DaytimeSchedule("Week", {"Friends", "Week", Manager::kNothingGroup});
    week.m_Weeks = 1;
    return {tomorrow, threeDays, week};
}

// Builds one definition with two wordings that share title and subtitle and differ in the body
// term: body "Week" gives "Notification/Week1" and "Notification/Week2". A new body therefore
// needs both numbered terms.
Manager::cLocalNotification Definition(const std::string& group, std::vector<R> rules, const std::string& subtitle,
                                       const std::string& body) {
    Manager::cLocalNotification definition;
    definition.m_NotificationGroupName = group;
    for (R rule : rules) definition.m_Rules.push_back({rule});
    for (const char* n : {"1", "2"})
        definition.m_TextOptions.push_back({"Notification/Title", "Notification/" + subtitle, "Notification/" + body + n});
    return definition;
}

// Several definitions may share a group, and their rules tell them apart. The two "Comeback"
// entries split on whether there is a social login, so they don't overlap. The "Friends" entries
// can: a player logged in to Facebook who leads both leaderboards meets the rules of "FacebookTop"
// and also those of "BoardTop". The "Week" entry is for players without friends on a service, whom
// the last "Friends" entry leaves out.
std::vector<Manager::cLocalNotification> Definitions() {
    return {
        Definition("Comeback", {R::REQUIRE_NO_SOCIAL_LOGIN}, "SubtitleComeback", "Comeback"),
        Definition("Comeback", {R::REQUIRE_ANY_SOCIAL_LOGIN}, "SubtitlePlayer", "ComebackPlayer"),
        Definition("Friends", {R::REQUIRE_FACEBOOK_LOGIN, R::REQUIRE_TOP_OF_FACEBOOK_LEADERBOARD}, "SubtitlePlayer",
                   "FacebookTop"),
        Definition("Friends", {R::REQUIRE_FACEBOOK_LOGIN, R::REQUIRE_NOT_TOP_OF_FACEBOOK_LEADERBOARD}, "SubtitlePlayer",
                   "FacebookNotTop"),
        Definition("Friends", {R::REQUIRE_ANY_SOCIAL_LOGIN, R::REQUIRE_TOP_OF_LEADERBOARD}, "SubtitleFriends", "BoardTop"),
        Definition("Friends", {R::REQUIRE_ANY_SOCIAL_LOGIN, R::REQUIRE_NOT_TOP_OF_LEADERBOARD}, "SubtitleFriends",
                   "BoardNotTop"),
        Definition("Friends", {R::REQUIRE_AT_LEAST_1_FRIEND_ON_ANY_SERVICE}, "SubtitleFriends", "Friends"),
        Definition("Week", {R::REQUIRE_NO_FRIENDS_AT_ALL_IN_ANY_SERVICE}, "SubtitleComeback", "Week"),
    };
}

}  // namespace

// Puts the rules, both reminders and the manager on one object. Fields are filled after
// AddComponent, which works because the scene is built as one creation group and Awake runs once
// the values are set.
void AddNotificationObjects(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("UserNotificationManager");
    auto& rules = object.AddComponent<cLocalNotificationRules>();
    rules.m_GiftsBetweenRequests = {3, 5};
    rules.m_DailyChallengesBetweenRequests = {2, 4};
    auto& gift = object.AddComponent<cLocalNotificationFreeGift>();
    // These are finished sentences, while the manager's definitions hold text terms, so a change
    // of wording is made here.
    gift.m_NotificationOptions = {"Open it before the next kick-off.", "Gems or stars? Tap to find out.",
                                  "Your locker has something new in it."};
    auto& challenge = object.AddComponent<cLocalNotificationDailyChallenge>();
    challenge.m_NotificationOptions = {"New challenges, new rewards.", "Three fresh challenges are waiting.",
                                       "Beat today's challenges for gems."};
    auto& manager = object.AddComponent<cUserNotificationManager>();
    // The three lists depend on one another: a schedule names a channel from the first and groups
    // whose texts are in the third. Renaming a group or removing a channel has to be carried
    // through them together.
    manager.m_LocalNotificationChannels = NotificationChannels();
    manager.m_LocalNotificationSchedule = Schedules();
    manager.m_LocalNotifications = Definitions();
}
