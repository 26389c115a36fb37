// One local notification and the framework's calls on the phone's notification service: deliver
// it, cancel every scheduled one, register channels, ask for the permission to post.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Notifications/IChannel.h"
#include "platform/engine/LocalTime.h"
#include "platform/engine/Routine.h"

namespace Kelvane::Notifications {

class Notification {
public:
    struct NotificationText {
        std::string Title;
        std::string Subtitle;
        std::string Body;
        bool AnyNullOrEmpty() const { return Title.empty() || Subtitle.empty() || Body.empty(); }
    };

    NotificationText Text;
    engine::LocalTime FireTime = engine::LocalTime::FromInstant(engine::TimePoint{std::chrono::seconds{978307200}});
    std::string ChannelId;
    std::int32_t ApplicationIconBadgeNumber = 0;

    // The sentinel meaning that nothing is to be shown; compared by address.
    static const Notification Nothing;
    // The application icon's resource name, read once.
    static inline std::string _applicationIconName;

    // "Title: ...\nBody: ...\nFireTime: yyyy-MM-dd HH:mm:ss\n".
    std::string DebugLogText() const;

    // Hands the notification to the phone: the subtitle is the title it shows from API level 24.
    void ScheduleSelf() const;
    static void CancelAll();
    // Registers each channel in order; an importance outside HIGH..LOW throws std::out_of_range,
    // which ends the registration with the channels before it registered.
    static void InitialiseChannels(const std::vector<const IChannel*>& channels);
    // From API level 33 asks the player and waits, frame by frame, while the question is open.
    static engine::Routine RequestAuthorization();
    // The phone reports the permission to post as allowed.
    static bool AlertsEnabled();
};

}  // namespace Kelvane::Notifications
