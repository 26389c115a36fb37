#include "platform/social/SocialSdk.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/device/CallRecord.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"

namespace social {
namespace {

constexpr const char* kRecord = "social";
// The game's registration with the social network.
constexpr const char* kAppId = "1471200389";

struct State {
    bool initialized = false;
    std::optional<AccessToken> account;
    bool loggedIn = false;
    Sdk::LoginAnswer answer = Sdk::LoginAnswer::Accept;
};
State g_state;

const bool g_reset = engine::StaticReset::Register([] { Sdk::Reset(); });

std::vector<std::string> StringList(const nlohmann::json& value, const char* what) {
    if (!value.is_array()) throw std::invalid_argument(std::string(what) + " must be a list of texts");
    std::vector<std::string> list;
    for (const auto& entry : value) {
        if (!entry.is_string()) throw std::invalid_argument(std::string(what) + " must be a list of texts");
        list.push_back(entry.get<std::string>());
    }
    return list;
}

std::string Text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
        throw std::invalid_argument(std::string("\"") + key + "\" must be a non-empty text");
    return it->get<std::string>();
}

// {"account": {"user_id", "token", "permissions"}, "logged_in": bool, "login": "accept"|"cancel"|"error"}
[[maybe_unused]] const bool g_deviceKey = device::DeviceFile::RegisterKey("social", [](const nlohmann::json& value) {
    if (!value.is_object()) throw std::invalid_argument("must be an object");
    std::optional<AccessToken> account;
    if (const auto it = value.find("account"); it != value.end()) {
        if (!it->is_object()) throw std::invalid_argument("\"account\" must be an object");
        AccessToken token;
        token.UserId = Text(*it, "user_id");
        token.TokenString = Text(*it, "token");
        if (const auto p = it->find("permissions"); p != it->end()) token.Permissions = StringList(*p, "\"permissions\"");
        account = std::move(token);
    }
    const bool loggedIn = value.value("logged_in", false);
    if (loggedIn && !account) throw std::invalid_argument("\"logged_in\" needs an \"account\"");
    Sdk::LoginAnswer answer = Sdk::LoginAnswer::Accept;
    if (const auto it = value.find("login"); it != value.end()) {
        const std::string text = it->is_string() ? it->get<std::string>() : "";
        if (text == "accept") answer = Sdk::LoginAnswer::Accept;
        else if (text == "cancel") answer = Sdk::LoginAnswer::Cancel;
        else if (text == "error") answer = Sdk::LoginAnswer::Error;
        else throw std::invalid_argument("\"login\" must be \"accept\", \"cancel\" or \"error\"");
    }
    Sdk::Configure(std::move(account), loggedIn, answer);
});

}  // namespace

void Sdk::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    device::CallRecord::Append(kRecord, "init", nlohmann::ordered_json::array());
    engine::PostToMain([done = std::move(onInitComplete)] {
        g_state.initialized = true;
        if (done) done();
    });
}

bool Sdk::IsInitialized() { return g_state.initialized; }

void Sdk::ActivateApp() { device::CallRecord::Append(kRecord, "activateApp", nlohmann::ordered_json::array()); }

void Sdk::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
    device::CallRecord::Append(kRecord, "setDataProcessingOptions", {options, country, state});
}

void Sdk::SetAutoLogAppEventsEnabled(bool enabled) {
    device::CallRecord::Append(kRecord, "setAutoLogAppEventsEnabled", {enabled});
}

bool Sdk::IsLoggedIn() { return g_state.loggedIn; }

std::optional<AccessToken> Sdk::CurrentAccessToken() {
    if (!g_state.loggedIn) return std::nullopt;
    return g_state.account;
}

void Sdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) {
    LogIn("logInWithReadPermissions", permissions, std::move(callback));
}

void Sdk::LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginCallback callback) {
    LogIn("logInWithPublishPermissions", permissions, std::move(callback));
}

void Sdk::LogIn(const char* call, const std::vector<std::string>& permissions, LoginCallback callback) {
    device::CallRecord::Append(kRecord, call, {permissions});
    engine::PostToMain([callback = std::move(callback), permissions] {
        LoginResult result;
        if (!g_state.account) {
            result.Error = "No account on this device";
        } else if (g_state.answer == LoginAnswer::Error) {
            result.Error = "Login failed";
        } else if (g_state.answer == LoginAnswer::Cancel) {
            result.Cancelled = true;
        } else {
            g_state.loggedIn = true;
            auto& granted = g_state.account->Permissions;
            for (const auto& p : permissions)
                if (std::find(granted.begin(), granted.end(), p) == granted.end()) granted.push_back(p);
        }
        if (callback) callback(result);
    });
}

void Sdk::LogOut() {
    device::CallRecord::Append(kRecord, "logOut", nlohmann::ordered_json::array());
    g_state.loggedIn = false;
}

std::string Sdk::AppId() { return kAppId; }

void Sdk::FeedShare(const social::FeedShare& post, ShareCallback callback) {
    device::CallRecord::Append(kRecord, "feedShare",
                               {post.ToId, post.Link, post.LinkName, post.LinkCaption, post.LinkDescription,
                                post.Picture, post.MediaSource});
    engine::PostToMain([callback = std::move(callback)] {
        if (callback) callback(ShareResult{"Graph requests are not available", false});
    });
}

void Sdk::Configure(std::optional<AccessToken> account, bool loggedIn, LoginAnswer answer) {
    g_state.account = std::move(account);
    g_state.loggedIn = loggedIn && g_state.account.has_value();
    g_state.answer = answer;
}

void Sdk::Reset() { g_state = State{}; }

}  // namespace social
