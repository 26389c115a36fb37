// The manager's scheduling on pause: each schedule's delay inside its window of the day, its
// candidates among the definitions whose rules pass, and the texts with their substitutions.
#include <algorithm>

#include "framework/Notifications/NotificationTimer.h"
#include "localisation/ScriptLocalization.h"
#include "modules/UserNotifications/NotificationTerms.h"
#include "modules/UserNotifications/cLocalNotificationManagerRules.h"
#include "modules/UserNotifications/cUserNotificationManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using engine::LocalTime;
using Kelvane::Notifications::Notification;
using Kelvane::Notifications::NotificationTimer;

namespace {

using Schedule = cUserNotificationManager::cLocalNotificationSchedule;
using eScheduleRule = cUserNotificationManager::eScheduleRule;

// An empty or reversed window gives 0 without asking the source, so the pick falls on the start of
// the window.
std::int64_t DrawBelow(const cUserNotificationManager::RandomSource& random, std::int64_t n) {
    return n <= 0 ? 0 : random(n);
}

// The engine draws in int, so the bound is capped before the cast; a larger 64-bit value would not
// survive it.
std::int64_t EngineRandom(std::int64_t n) {
    return engine::Random::Range(0, static_cast<int>(std::min<std::int64_t>(n, 0x7fffffff)));
}

// The search resumes after the inserted value, so a value that itself contains the token is not
// expanded again and the loop ends. The token must not be empty, as an empty one would match
// forever.
void ReplaceAll(std::string& text, const std::string& token, const std::string& value) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

// An empty player or friend name leaves its token standing in the text, while the app token is
// replaced even by an empty name.
std::string Substitute(std::string text, const cUserNotificationManager::NotificationTextSubstitutions& names) {
    using Names = cUserNotificationManager::NotificationTextSubstitutions;
    if (!names.PlayerName.empty()) ReplaceAll(text, Names::PlayerToken, names.PlayerName);
    ReplaceAll(text, Names::AppToken, names.AppName);
    if (!names.FriendName.empty()) ReplaceAll(text, Names::FriendToken, names.FriendName);
    return text;
}

}  // namespace

// Each field is widened before it is multiplied, so large values do not overflow int. One week and
// two days give 604800 + 172800 = 777600.
std::int64_t Schedule::DelaySeconds() const {
    return static_cast<std::int64_t>(m_Weeks) * 604800 + static_cast<std::int64_t>(m_Days) * 86400 +
           static_cast<std::int64_t>(m_Hours) * 3600 + static_cast<std::int64_t>(m_Minutes) * 60 + m_Seconds;
}

// Returns the seconds from now to a random moment inside the allowed window of the target day, or
// nullopt when that window can no longer be met. For example, at 15:00 with a delay of one day and
// a window of 9:00 to 21:00, the target moves from 15:00 to 9:00 tomorrow. The draw covers 43200
// seconds, so the result lies between 64800 and 107999.
std::optional<std::int64_t> Schedule::GetTimeTillDisplayed(const LocalTime& now,
                                                           const cUserNotificationManager::RandomSource& random) const {
    const std::int64_t delay = DelaySeconds();
    // Without rules there is no window, so the plain delay is used and nothing is drawn.
    if (m_Rules.empty()) return delay;
    LocalTime target = now.AddSeconds(delay);
    const LocalTime day = target.Date();
    LocalTime start = day;
    LocalTime end = day.AddSeconds(86400);
    std::int64_t within = 0;
    // Before and after are times of the target's day, while within is a minimum lead counted from
    // now. If a kind of rule is repeated, the last one applies.
    for (const cScheduleRules& rule : m_Rules) {
        const auto seconds = static_cast<std::int64_t>(rule.m_Time);
        switch (rule.m_Rule) {
            case eScheduleRule::DONT_SHOW_WITHIN: within = seconds; break;
            case eScheduleRule::DONT_SHOW_BEFORE: start = day.AddSeconds(seconds); break;
            case eScheduleRule::DONT_SHOW_AFTER: end = day.AddSeconds(seconds); break;
        }
    }
    const std::int64_t days = LocalTime::WholeDaysBetween(now, target);
    if (start.Hour() == 0 && start.Minute() == 0) start = start.AddSeconds(1);
    // An end at midnight belongs to the next day and has 0 seconds of day, which would make the
    // later comparison reject the targets it should admit. One second earlier it reads 86399.
    if (end.Hour() == 0 && end.Minute() == 0) end = end.AddSeconds(-1);
    // A target at least a day away moves back to the start of the window, so the draw spreads over
    // the whole window and not just what follows the target's hour. Only hours are compared: with
    // a 9:00 start, a target of 9:40 stays where it is.
    if (days >= 1 && target.Hour() > start.Hour()) target = start;

    LocalTime pick;
    if (target.SecondsOfDay() <= start.SecondsOfDay()) {
        const LocalTime earliest = now.AddSeconds(within);
        // If the minimum lead runs past the end, the schedule is dropped for this round. Equality
        // is still allowed and leaves the end itself as the pick.
        if (end < earliest) return std::nullopt;
        const LocalTime from = std::max(start, earliest);
        pick = from.AddSeconds(DrawBelow(random, LocalTime::WholeSecondsBetween(from, end)));
    } else {
        if (target.SecondsOfDay() > end.SecondsOfDay()) return std::nullopt;
        if (end < now.AddSeconds(within)) return std::nullopt;
        pick = target.AddSeconds(DrawBelow(random, LocalTime::WholeSecondsBetween(target, end)));
    }
    return LocalTime::WholeSecondsBetween(now, pick);
}

// Title, subtitle and body come from the same randomly chosen option, so they belong together.
// Without options the text stays as constructed.
Notification::NotificationText cUserNotificationManager::GetNotificationText(const cLocalNotification& definition,
                                                                             const NotificationTextSubstitutions& names) {
    Notification::NotificationText text;
    if (definition.m_TextOptions.empty()) return text;
    const std::size_t count = definition.m_TextOptions.size();
    const std::size_t chosen = count > 1 ? static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count))) : 0;
    const cLocalNotificationContents& option = definition.m_TextOptions[chosen];
    text.Title = Substitute(NotificationTerms::Resolve(option.m_NotificationTitle), names);
    text.Subtitle = Substitute(NotificationTerms::Resolve(option.m_NotificationSubtitle), names);
    text.Body = Substitute(NotificationTerms::Resolve(option.m_NotificationBody), names);
    return text;
}

// Draws at most one notification for each schedule: it fixes the delay, gathers the definitions
// that qualify, and picks one of them at random. Without the required permission it returns before
// the loop, which also skips the m_Rules call at the end.
void cUserNotificationManager::ScheduleLocalNotifications() {
    RefreshPermissionStatus();
    if (m_RequestPermissionsBeforeShowing && m_PermissionsGranted != ePermissionStatus::GRANTED) {
        engine::Log::Info("Can't schedule notifications as permissions have not been set");
        return;
    }
    NotificationTextSubstitutions names;
    names.AppName = ScriptLocalization::App_Name();
    if (m_TestSpeedUpDisplayFactor > 0) engine::Log::Info("warning, speed up active, may not show accurate results");
    // One reading of the clock serves all schedules and timers, so their delays are measured from
    // the same instant.
    const LocalTime now = LocalTime::Now();
    for (const cLocalNotificationSchedule& schedule : m_LocalNotificationSchedule) {
        // The delay is drawn once per schedule, so its candidates compete for the same moment.
        const std::optional<std::int64_t> delay = schedule.GetTimeTillDisplayed(now, EngineRandom);
        if (!delay) continue;
        const auto& groups = schedule.m_ChooseFromGroups;
        std::vector<Notification> candidates;
        for (const cLocalNotification& definition : m_LocalNotifications) {
            if (std::find(groups.begin(), groups.end(), definition.m_NotificationGroupName) == groups.end()) continue;
            // PassRule fills these for one definition at a time; without clearing, a name from an
            // earlier definition would leak into this text. AppName stays for the whole run.
            names.PlayerName.clear();
            names.FriendName.clear();
            if (definition.m_TextOptions.empty()) continue;
            // Checking stops at the first rule that fails, and a definition without rules passes.
            // The names gathered here feed GetNotificationText below, so the rules have to run
            // first.
            const bool valid = std::all_of(definition.m_Rules.begin(), definition.m_Rules.end(), [&](const cNotificationRule& r) {
                return PassRule(r.m_Rule, definition.m_RulesLeaderboardName, names);
            });
            if (!valid) continue;
            Notification notification;
            NotificationTimer timer(notification, m_TestSpeedUpDisplayFactor, now);
            if (schedule.m_bUseFixedTime)
                timer.FromTimeOfDay(schedule.m_iFixedTimeHoursNextDay, schedule.m_iFixedTimeMinutesNextDay, *delay);
            else
                timer.FromNow(*delay);
            notification.Text = GetNotificationText(definition, names);
            if (notification.Text.AnyNullOrEmpty()) continue;
            notification.ChannelId = cLocalNotificationChannel::ToString(schedule.m_Channel);
            if (schedule.m_SetBadgeNumber) notification.ApplicationIconBadgeNumber = 1;
            // The log reads the notification, so it has to come before the move on the next line.
            if (m_CreatePossibleNotificationLogs) engine::Log::Info("POSSIBLE: " + notification.DebugLogText());
            candidates.push_back(std::move(notification));
        }
        std::vector<const Notification*> choices;
        // Pointers are taken only once candidates is complete, since a push_back could reallocate
        // it and leave them dangling.
        for (const Notification& candidate : candidates) choices.push_back(&candidate);
        // The nothing group adds one extra lot, however often it is listed. With three candidates,
        // one draw in four then schedules no notification.
        if (std::find(groups.begin(), groups.end(), kNothingGroup) != groups.end()) choices.push_back(&Notification::Nothing);
        // This keeps the draw below from indexing an empty list.
        if (choices.empty()) continue;
        const Notification* chosen =
            choices.size() == 1 ? choices.front()
                                : choices[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(choices.size())))];
        // Nothing is a shared object recognised by its address, so it must be compared as a
        // pointer and not by its contents.
        if (chosen != &Notification::Nothing) ScheduleNotification(*chosen);
    }
    if (m_Rules) m_Rules->ScheduleNotifications();
}

// Schedules a single notification with the given texts as they are: no rules, no token
// substitution and no permission check in this method.
void cUserNotificationManager::AddNewNotification(const std::string& title, const std::string& subtitle,
                                                  const std::string& message, std::int64_t timeTillShown,
                                                  cLocalNotificationChannel::NotificationChannels channel, bool bAddBadge,
                                                  bool bFixedTime) {
    Notification notification;
    notification.Text = {title, subtitle, message};
    notification.ChannelId = cLocalNotificationChannel::ToString(channel);
    if (bAddBadge) notification.ApplicationIconBadgeNumber += 1;
    // The factor of 0 leaves the test speed-up out, whatever m_TestSpeedUpDisplayFactor says.
    NotificationTimer timer(notification, 0);
    if (bFixedTime)
        timer.FromTimeOfDay(17, 0, timeTillShown);
    else
        timer.FromNow(timeTillShown);
    ScheduleNotification(notification);
}
