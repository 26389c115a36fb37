// Local notifications: when the application goes to the background, one notification per
// schedule, chosen among the definitions whose rules the player passes and placed at random in the
// schedule's window of the day; all cancelled when it comes back. The game's own permission status,
// set by the notification pre-prompt, decides whether anything is scheduled at all.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/Notifications/Notification.h"
#include "modules/UserNotifications/cLocalNotificationChannel.h"
#include "platform/engine/Component.h"
#include "modules/UserNotifications/cLocalNotificationManagerRules.h"
#include "platform/engine/LocalTime.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class cLocalNotificationRules;

class cUserNotificationManager : public engine::Component {
public:
    using Notification = Kelvane::Notifications::Notification;

    enum class ePermissionStatus : std::int32_t { NOT_REQUESTED = -1, DENIED = 0, GRANTED = 1 };
    enum class eScheduleRule : std::int32_t { DONT_SHOW_BEFORE = 0, DONT_SHOW_AFTER = 1, DONT_SHOW_WITHIN = 2 };
    // The half hours of a day, valued at their seconds after midnight.
    enum class eScheduleTimes : std::int32_t {
        _0000 = 0,
        _0030 = 1800,
        _0100 = 3600,
        _0130 = 5400,
        _0200 = 7200,
        _0230 = 9000,
        _0300 = 10800,
        _0330 = 12600,
        _0400 = 14400,
        _0430 = 16200,
        _0500 = 18000,
        _0530 = 19800,
        _0600 = 21600,
        _0630 = 23400,
        _0700 = 25200,
        _0730 = 27000,
        _0800 = 28800,
        _0830 = 30600,
        _0900 = 32400,
        _0930 = 34200,
        _1000 = 36000,
        _1030 = 37800,
        _1100 = 39600,
        _1130 = 41400,
        _1200 = 43200,
        _1230 = 45000,
        _1300 = 46800,
        _1330 = 48600,
        _1400 = 50400,
        _1430 = 52200,
        _1500 = 54000,
        _1530 = 55800,
        _1600 = 57600,
        _1630 = 59400,
        _1700 = 61200,
        _1730 = 63000,
        _1800 = 64800,
        _1830 = 66600,
        _1900 = 68400,
        _1930 = 70200,
        _2000 = 72000,
        _2030 = 73800,
        _2100 = 75600,
        _2130 = 77400,
        _2200 = 79200,
        _2230 = 81000,
        _2300 = 82800,
        _2330 = 84600
    };
    enum class eNotificationRule : std::int32_t {
        REQUIRE_NO_FACEBOOK_LOGIN = 0,
        REQUIRE_FACEBOOK_LOGIN = 1,
        REQUIRE_ANY_SOCIAL_LOGIN = 2,
        REQUIRE_NO_SOCIAL_LOGIN = 3,
        REQUIRE_WEEKLY_TOURNAMENT = 4,
        REQUIRE_NO_FRIENDS_ON_FACEBOOK = 5,
        REQUIRE_AT_LEAST_1_FACEBOOK_FRIEND = 6,
        REQUIRE_NO_FRIENDS_AT_ALL_IN_ANY_SERVICE = 7,
        REQUIRE_AT_LEAST_1_FRIEND_ON_ANY_SERVICE = 8,
        REQUIRE_TOP_OF_FACEBOOK_LEADERBOARD = 9,
        REQUIRE_NOT_TOP_OF_FACEBOOK_LEADERBOARD = 10,
        REQUIRE_TOP_OF_LEADERBOARD = 11,
        REQUIRE_NOT_TOP_OF_LEADERBOARD = 12,
        REQUIRE_COMPLETE_LEVELS = 13
    };

    // A uniform whole number in [0, n), n >= 1.
    using RandomSource = std::function<std::int64_t(std::int64_t n)>;

    struct cScheduleRules {
        eScheduleRule m_Rule = eScheduleRule::DONT_SHOW_BEFORE;
        eScheduleTimes m_Time = eScheduleTimes::_0000;
    };

    struct cLocalNotificationSchedule {
        std::string m_ScheduleName;
        // Group names to choose from; "[Nothing]" adds the choice of showing nothing.
        std::vector<std::string> m_ChooseFromGroups;
        cLocalNotificationChannel::NotificationChannels m_Channel = cLocalNotificationChannel::NotificationChannels::General;
        bool m_SetBadgeNumber = false;
        std::int32_t m_Weeks = 0;
        std::int32_t m_Days = 0;
        std::int32_t m_Hours = 0;
        std::int32_t m_Minutes = 0;
        std::int32_t m_Seconds = 0;
        bool m_bUseFixedTime = false;
        std::int32_t m_iFixedTimeHoursNextDay = 0;
        std::int32_t m_iFixedTimeMinutesNextDay = 0;
        std::vector<cScheduleRules> m_Rules;

        std::int64_t DelaySeconds() const;
        // Seconds from `now` to a time inside the window of the day the delay lands on, or none
        // when that window is missed.
        std::optional<std::int64_t> GetTimeTillDisplayed(const engine::LocalTime& now, const RandomSource& random) const;
    };

    struct cLocalNotificationContents {
        std::string m_NotificationTitle;
        std::string m_NotificationSubtitle;
        std::string m_NotificationBody;
    };

    struct cNotificationRule {
        eNotificationRule m_Rule = eNotificationRule::REQUIRE_COMPLETE_LEVELS;
    };

    struct cLocalNotification {
        std::string m_NotificationGroupName;
        std::vector<cLocalNotificationContents> m_TextOptions;
        std::vector<cNotificationRule> m_Rules;
        std::string m_RulesLeaderboardName = "Main";
    };

    struct NotificationTextSubstitutions {
        static constexpr const char* PlayerToken = "[Player]";
        static constexpr const char* AppToken = "[GAMENAME]";
        static constexpr const char* FriendToken = "[Friend]";
        std::string PlayerName;
        std::string AppName;
        std::string FriendName;
    };

    static constexpr const char* kNothingGroup = "[Nothing]";
    static constexpr const char* PREFS_PERMISSIONS = "LocalNotificationPermissions";
    static constexpr const char* PREFS_LAST_ASKED = "LocalNotificationLastAsked";

    // The pre-prompt rules on this object, found when it wakes.
    engine::Ref<cLocalNotificationManagerRules> m_Rules;
    bool m_CreatePossibleNotificationLogs = false;
    std::int32_t m_TestSpeedUpDisplayFactor = 0;
    bool m_CancelAllScheduledNotificationsOnGameStart = true;
    bool m_RequestPermissionsBeforeShowing = true;
    ePermissionStatus m_PermissionsGranted = ePermissionStatus::NOT_REQUESTED;
    std::int32_t m_TimeLastAsked = 0;
    std::vector<cLocalNotificationSchedule> m_LocalNotificationSchedule;
    std::vector<cLocalNotification> m_LocalNotifications;
    std::vector<cLocalNotificationChannel> m_LocalNotificationChannels;
    // Shows the pre-prompt page; unbound where the game manager shows it.
    std::function<void()> m_RequestPermissionAction;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Going to the background schedules; coming back cancels.
    void OnApplicationPause(bool paused) override;

    // Called when the title state is entered: true when the pre-prompt was due and is shown.
    bool ShowLocalNotificationRequestPopup();
    // The pre-prompt's two answers.
    void PlayerResponse_AllowNotifications();
    void PlayerResponse_DenyNotifications();
    // The game's rules, or null when this manager is not the registered one or has none.
    cLocalNotificationRules* GetLocalNotificationRules() const;

    // Re-reads the status: true when scheduling needs no permission or the status is GRANTED.
    bool CanScheduleNotifications();
    void CancelAllNotifications();
    void ScheduleNotification(const Notification& notification);
    void AddNewNotification(const std::string& title, const std::string& subtitle, const std::string& message,
                            std::int64_t timeTillShown, cLocalNotificationChannel::NotificationChannels channel,
                            bool bAddBadge, bool bFixedTime);

    // The schedules' notifications, as on pause.
    void ScheduleLocalNotifications();
    // Whether the player passes the rule; a passing rule may fill the names.
    static bool PassRule(eNotificationRule rule, const std::string& leaderboardName, NotificationTextSubstitutions& names);
    static Notification::NotificationText GetNotificationText(const cLocalNotification& definition,
                                                              const NotificationTextSubstitutions& names);

    void RefreshPermissionStatus();
    // The system's request; with `respond` the answer is reported and a refusal leads to the settings.
    engine::Routine RequestAuthorization(bool respond);
};
