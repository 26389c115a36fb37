/*
 * Keeps notification channels, scheduled notifications and the posting permission in a JSON file;
 * scheduling only records an entry. The calls that read or change them share one State, which
 * Current loads on first use and Write saves. A pending permission request is a frame number held
 * in memory. No timer watches it: the first call that reaches SettleRequest at or after that frame
 * turns it into the answer set in the device file.
 */
#include "platform/notifications/NotificationCenter.h"

#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/android/DesktopSystem.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Time.h"

namespace notifications {
namespace {

using Json = nlohmann::ordered_json;

// From this API level Android asks the user at run time before an app may post notifications.
constexpr int kFirstLevelWithRuntimePermission = 33;

enum class Permission { NotRequested, Granted, Denied };

const char* ToString(Permission p) {
    switch (p) {
        case Permission::Granted: return "granted";
        case Permission::Denied: return "denied";
        case Permission::NotRequested: break;
    }
    return "not_requested";
}

// Everything that goes into the file. A pending request is held apart in g_answerFrame, so it does
// not survive the end of the run.
struct State {
    std::vector<Channel> channels;
    std::vector<ScheduledNotification> scheduled;
    Permission permission = Permission::NotRequested;
};

NotificationCenter::Settings g_settings;
std::optional<State> g_state;
// The frame at which a pending request takes its answer.
std::optional<int> g_answerFrame;

// After a reset the next call to Current reads the file again, as a new run would.
const bool g_reset = engine::StaticReset::Register([] {
    g_settings = {};
    g_state.reset();
    g_answerFrame.reset();
});

// ParseSettings throws on a bad value before the assignment happens, so the former settings then
// stay in force.
const bool g_deviceKey = device::DeviceFile::RegisterKey(
    "notifications", [](const nlohmann::json& value) { g_settings = NotificationCenter::ParseSettings(value); });

// The key names and the order of the four colour numbers are the format FromJson reads back, so
// the two functions must change together. Ordered JSON writes the keys in the order given here.
Json ToJson(const State& state) {
    Json channels = Json::array();
    for (const Channel& c : state.channels)
        channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    Json scheduled = Json::array();
    for (const ScheduledNotification& n : state.scheduled)
        scheduled.push_back({{"title", n.title},
                             {"text", n.text},
                             {"channel", n.channel},
                             {"fire_time", n.fireTime.ToIso8601()},
                             {"small_icon", n.smallIcon},
                             {"large_icon", n.largeIcon},
                             {"colour", {n.colour.r, n.colour.g, n.colour.b, n.colour.a}},
                             {"auto_cancel", n.autoCancel}});
    return {{"channels", channels}, {"scheduled", scheduled}, {"permission", ToString(state.permission)}};
}

// at and get throw on a missing key or a wrong type, which Current treats as an unreadable file.
// Unknown extra keys are ignored.
State FromJson(const Json& json) {
    State state;
    for (const Json& c : json.at("channels"))
        state.channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                  c.at("description").get<std::string>(), c.at("importance").get<int>()});
    for (const Json& n : json.at("scheduled")) {
        const auto instant = engine::Clock::ParseIso8601(n.at("fire_time").get<std::string>());
        if (!instant) throw std::invalid_argument("a fire time is not ISO-8601");
        const Json& colour = n.at("colour");
        state.scheduled.push_back({n.at("title").get<std::string>(), n.at("text").get<std::string>(),
                                   n.at("channel").get<std::string>(), engine::LocalTime::FromInstant(*instant),
                                   n.at("small_icon").get<std::string>(), n.at("large_icon").get<std::string>(),
                                   {colour.at(0).get<float>(), colour.at(1).get<float>(), colour.at(2).get<float>(),
                                    colour.at(3).get<float>()},
                                   n.at("auto_cancel").get<bool>()});
    }
    const std::string permission = json.at("permission").get<std::string>();
    if (permission == "granted")
        state.permission = Permission::Granted;
    else if (permission == "denied")
        state.permission = Permission::Denied;
    else if (permission != "not_requested")
        throw std::invalid_argument("unknown permission \"" + permission + "\"");
    return state;
}

// The state as the last run left it; a file that cannot be read is set aside and a fresh state begins.
State& Current() {
    if (g_state) return *g_state;
    // The fresh state is put in place first. It is what remains when there is no text to read, or
    // when FromJson throws and the assignment below never happens.
    g_state.emplace();
    const auto path = NotificationCenter::StatePath();
    std::string reason;
    const std::optional<std::string> text = engine::Files::ReadText(path, &reason);
    if (!text) return *g_state;
    try {
        g_state = FromJson(Json::parse(*text));
    } catch (const std::exception& e) {
        // Moving the file away keeps its content from being overwritten by the next Write.
        std::error_code ec;
        std::filesystem::rename(path, path.string() + ".bad", ec);
        engine::Log::Warning("[Notifications] " + path.string() + " is unreadable (" + e.what() +
                             "); set aside as notifications.json.bad");
    }
    return *g_state;
}

// A failed write only logs a warning; the change stays in memory and goes out with the next Write
// that succeeds.
void Write() {
    const auto path = NotificationCenter::StatePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (const engine::WriteResult written = engine::Files::WriteFileAtomic(path, ToJson(Current()).dump(2) + "\n");
        !written)
        engine::Log::Warning("[Notifications] cannot write " + path.string() + ": " + written.error());
}

// A pending request whose frames have passed takes the scripted answer.
void SettleRequest() {
    if (!g_answerFrame || engine::Time::frameCount() < *g_answerFrame) return;
    g_answerFrame.reset();
    // The setting is read when the answer falls due, so a change made while the request is pending
    // counts.
    Current().permission = g_settings.allow ? Permission::Granted : Permission::Denied;
    Write();
}

}  // namespace

NotificationCenter::Settings& NotificationCenter::settings() { return g_settings; }

// Keys left out keep their defaults: {"allow": false} gives a refusal after 30 frames. An unknown
// key throws, so a misspelt one is not passed over.
NotificationCenter::Settings NotificationCenter::ParseSettings(const nlohmann::json& value) {
    if (!value.is_object()) throw std::invalid_argument("must be an object with \"allow\" or \"pending_frames\"");
    Settings parsed;
    for (const auto& [key, item] : value.items()) {
        if (key == "allow") {
            if (!item.is_boolean()) throw std::invalid_argument("\"allow\" must be true or false");
            parsed.allow = item.get<bool>();
        } else if (key == "pending_frames") {
            // The range is tested as long long before the value is narrowed to int; 100000 passes,
            // while 100001, -1 and 2.5 throw.
            if (!item.is_number_integer() || item.get<long long>() < 0 || item.get<long long>() > 100000)
                throw std::invalid_argument("\"pending_frames\" must be a whole number from 0 to 100000");
            parsed.pendingFrames = item.get<int>();
        } else {
            throw std::invalid_argument("unknown setting \"" + key + "\" (allow, pending_frames)");
        }
    }
    return parsed;
}

std::filesystem::path NotificationCenter::StatePath() {
    return engine::Files::PersistentDataPath() / "device" / "notifications.json";
}

void NotificationCenter::RegisterChannel(const Channel& channel) {
    State& state = Current();
    bool replaced = false;
    for (Channel& c : state.channels)
        if (c.id == channel.id) {
            // Replacing in place keeps the channel's position in the list.
            c = channel;
            replaced = true;
        }
    if (!replaced) state.channels.push_back(channel);
    Write();
}

void NotificationCenter::Schedule(const ScheduledNotification& notification) {
    Current().scheduled.push_back(notification);
    Write();
}

void NotificationCenter::CancelAll() {
    State& state = Current();
    // With nothing scheduled there is nothing to change, but when no file exists yet the call
    // still writes one.
    if (state.scheduled.empty() && std::filesystem::exists(StatePath())) return;
    state.scheduled.clear();
    Write();
}

std::vector<Channel> NotificationCenter::Channels() { return Current().channels; }

std::vector<ScheduledNotification> NotificationCenter::Scheduled() { return Current().scheduled; }

bool NotificationCenter::AreNotificationsEnabled() {
    // Below level 33 there is no request, and the setting itself is the answer whatever permission
    // the file holds.
    if (android::DesktopSystem::SdkInt() < kFirstLevelWithRuntimePermission) return g_settings.allow;
    SettleRequest();
    return Current().permission == Permission::Granted;
}

void NotificationCenter::RequestPermission() {
    // A second request while one is pending is ignored, so it cannot push the answer back. One
    // made after an answer starts afresh and can replace that answer.
    if (android::DesktopSystem::SdkInt() < kFirstLevelWithRuntimePermission || g_answerFrame) return;
    // Asked in frame 100 with 30 pending frames, the answer is due at frame 130; with 0 the call
    // below settles it at once.
    g_answerFrame = engine::Time::frameCount() + g_settings.pendingFrames;
    SettleRequest();
}

bool NotificationCenter::RequestPending() {
    SettleRequest();
    return g_answerFrame.has_value();
}

}  // namespace notifications
