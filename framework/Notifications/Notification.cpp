/*
 * Fills the phone's scheduled-notification record from a Notification's fields and passes the
 * remaining requests straight on to NotificationCenter. Scheduling depends on the API level for
 * its title line and on a Java lookup for its large icon, whose result is kept in a static string
 * until the registered reset clears it. Channels are checked and translated one at a time, and the
 * permission request is a routine that has to be run over several frames.
 */
#include "framework/Notifications/Notification.h"

#include <cstdio>
#include <stdexcept>

#include "framework/Runtime/PlatformUtils.h"
#include "platform/android/AndroidJava.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"
#include "platform/notifications/NotificationCenter.h"

namespace Kelvane::Notifications {
namespace {

using Kelvane::Base::Runtime::PlatformUtils;

// The level from which the phone shows the subtitle as the notification's title line.
constexpr int kSubtitleAsTitleLevel = 24;
// Android asks for the posting permission at run time from this level on.
constexpr int kRuntimePermissionLevel = 33;

const bool g_reset = engine::StaticReset::Register([] { Notification::_applicationIconName.clear(); });

// Looks the name up while the cached one is empty. A Java exception leaves it empty, so the
// notification is still scheduled, with no large icon name, and the next call tries again.
const std::string& ApplicationIconName() {
    if (Notification::_applicationIconName.empty()) {
        try {
            auto activity = PlatformUtils::PlayerActivity();
            const int icon = activity->Call<std::shared_ptr<android::AndroidJavaObject>>("getApplicationInfo")->Call<int>("icon");
            Notification::_applicationIconName =
                activity->Call<std::shared_ptr<android::AndroidJavaObject>>("getResources")->Call<std::string>("getResourceEntryName", icon);
        } catch (const android::AndroidJavaException& e) {
            engine::Log::Warning(std::string("[Notification] no application icon: ") + e.what());
        }
    }
    return Notification::_applicationIconName;
}

}  // namespace

// Its fields equal those of any default-built Notification, so only its address tells it apart and
// a copy no longer counts as the sentinel.
const Notification Notification::Nothing{};

std::string Notification::DebugLogText() const {
    char time[32];
    // A four-digit year gives 19 characters, and snprintf would cut a longer text to fit the
    // buffer.
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d", FireTime.Year(), FireTime.Month(), FireTime.Day(),
                  FireTime.Hour(), FireTime.Minute(), FireTime.Second());
    return "Title: " + Text.Title + "\nBody: " + Text.Body + "\nFireTime: " + time + "\n";
}

void Notification::ScheduleSelf() const {
    notifications::ScheduledNotification n;
    n.title = PlatformUtils::AndroidSdkInt() < kSubtitleAsTitleLevel ? Text.Title : Text.Subtitle;
    n.text = Text.Body;
    n.colour = {0.2f, 0.71f, 0.9f, 1.0f};
    n.smallIcon = "notification_small";
    n.largeIcon = ApplicationIconName();
    n.fireTime = FireTime;
    n.autoCancel = true;
    n.channel = ChannelId;
    notifications::NotificationCenter::Schedule(n);
}

void Notification::CancelAll() { notifications::NotificationCenter::CancelAll(); }

void Notification::InitialiseChannels(const std::vector<const IChannel*>& channels) {
    for (const IChannel* channel : channels) {
        // The enum counts down from HIGH while Android's levels count up, so 4 - importance maps
        // HIGH 0 to 4, DEFAULT 1 to 3 and LOW 2 to 2.
        const auto importance = static_cast<std::int32_t>(channel->GetImportance());
        if (importance < 0 || importance > 2)
            throw std::out_of_range("importance " + std::to_string(importance) + " of the channel " + channel->Id());
        notifications::NotificationCenter::RegisterChannel(
            {channel->Id(), channel->Name(), channel->Description(), 4 - importance});
    }
}

engine::Routine Notification::RequestAuthorization() {
    // Below this level the routine ends without waiting a frame. It reports no answer either way;
    // AlertsEnabled gives the outcome.
    if (PlatformUtils::AndroidSdkInt() < kRuntimePermissionLevel) co_return;
    notifications::NotificationCenter::RequestPermission();
    while (notifications::NotificationCenter::RequestPending()) co_await engine::NextFrame{};
}

bool Notification::AlertsEnabled() { return notifications::NotificationCenter::AreNotificationsEnabled(); }

}  // namespace Kelvane::Notifications
