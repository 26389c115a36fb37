// Stand-in: the phone's local-notifications service as the game's notification layer uses it:
// channels, notifications scheduled for a time, cancel-all, and the permission to post with its
// request. Its whole state lives in the data folder's device/notifications.json, rewritten
// atomically on each change, so a run can be checked afterwards and the next run finds it again.
// The device file's "notifications" {"allow": bool, "pending_frames": n} scripts the player's
// answer to the system's request and how many frames it stays pending.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/LocalTime.h"

namespace notifications {

struct Channel {
    std::string id;
    std::string name;
    std::string description;
    // The system's importance scale, 2 (low) to 4 (high).
    int importance = 3;
};

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

struct ScheduledNotification {
    std::string title;
    std::string text;
    std::string channel;
    // On the wall clock; delivered at its instant in the device's time zone.
    engine::LocalTime fireTime;
    std::string smallIcon;
    std::string largeIcon;
    Colour colour;
    bool autoCancel = false;
};

class NotificationCenter {
public:
    struct Settings {
        bool allow = true;
        int pendingFrames = 30;
    };

    // A channel of the same id is replaced.
    static void RegisterChannel(const Channel& channel);
    static void Schedule(const ScheduledNotification& notification);
    static void CancelAll();

    static std::vector<Channel> Channels();
    static std::vector<ScheduledNotification> Scheduled();

    // The permission to post. Below API level 33 it is the player's setting; from 33 on only a
    // request that the player answered yes grants it.
    static bool AreNotificationsEnabled();
    // Shows the system's request (API level 33 and above); it stays pending for the scripted
    // number of frames, then takes the scripted answer.
    static void RequestPermission();
    static bool RequestPending();

    static Settings& settings();
    static Settings ParseSettings(const nlohmann::json& value);
    static std::filesystem::path StatePath();
};

}  // namespace notifications
