/*
 * Keeps one process-wide session in g_state and answers login, graph and share calls from it. The
 * handler for the device key fills that state through Configure, logins and log-outs then change
 * it, and SendGraph reads the token and host from it when a request is made. Callbacks for
 * start-up, login and graph answers go through engine::PostToMain, so none of them runs inside the
 * call that was given it. A marker file in the data folder carries a log-out over to later runs.
 */
#include "platform/social/SocialSdk.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/device/CallRecord.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/WebRequest.h"

namespace social {
namespace {

constexpr const char* kRecord = "social";
// The game's registration with the social network.
constexpr const char* kAppId = "1471200389";

// The marker of a log-out in the data folder: a login the device opens at start stays closed.
constexpr const char* kLoggedOutFile = "social-logged-out";

// What the class remembers between calls. The account may be set while loggedIn is false; it is
// then the one a later login opens. The two hosts are kept apart so that SetGraphHost can store
// its value without displacing the device's choice.
struct State {
    bool initialized = false;
    std::optional<AccessToken> account;
    bool loggedIn = false;
    Sdk::LoginAnswer answer = Sdk::LoginAnswer::Accept;
    std::string settingsHost;
    std::optional<std::string> deviceHost;
};
State g_state;

std::filesystem::path LoggedOutMarker() { return engine::Files::PersistentDataPath() / kLoggedOutFile; }

// Serves the call record only. SendGraph picks the request type with its own branches, so a new
// method needs a case in both places; until then both treat it as GET.
const char* MethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::POST: return "POST";
        case HttpMethod::DELETE: return "DELETE";
        default: return "GET";
    }
}

// Sends one graph request; the answer reaches `callback` on the main thread at a frame's start.
void SendGraph(const std::string& path, HttpMethod method, const std::map<std::string, std::string>& form,
               Sdk::GraphCallback callback) {
    // Recorded ahead of the checks, so refused requests show up too. The form fields are left out
    // of the entry.
    device::CallRecord::Append(kRecord, "graph", {MethodName(method), path});
    const auto token = Sdk::CurrentAccessToken();
    // The emptiness test must precede front(), which is undefined on an empty string. A missing
    // login is reported ahead of a bad path: while logged out, the path "me" gives "Not logged
    // in".
    if (!token || path.empty() || path.front() != '/') {
        const std::string error = token ? "Graph path must start with \"/\"" : "Not logged in";
        engine::PostToMain([callback = std::move(callback), error] {
            if (callback) callback(GraphResult{error, "", false});
        });
        return;
    }
    const std::string url = "https://" + Sdk::GraphHost() + path;
    std::shared_ptr<engine::WebRequest> request;
    if (method == HttpMethod::POST) request = engine::WebRequest::PostForm(url, form);
    else if (method == HttpMethod::DELETE) request = engine::WebRequest::Delete(url);
    else request = engine::WebRequest::Get(url);
    request->SetTimeout(Sdk::kGraphTimeoutSeconds);
    request->SetRequestHeader("Authorization", "Bearer " + token->TokenString);
    // The captured pointer keeps the request alive until its answer comes, and the reset at the
    // end lets go of it. The lambda is mutable because it moves the callback out and resets its
    // own capture.
    request->Send([request, callback = std::move(callback)]() mutable {
        GraphResult result;
        // The body is taken before the outcome is looked at, so a failed request still hands over
        // whatever text came with it.
        result.RawResult = request->text();
        if (request->result() != engine::WebRequest::Result::Success) result.Error = request->error();
        // A request that failed at once answers on a later frame like every other.
        engine::PostToMain([callback = std::move(callback), result = std::move(result)] {
            if (callback) callback(result);
        });
        request.reset();
    });
}

// Puts the comma before an entry once there is text to separate: "12" and "34" become "12,34", and
// an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& list) {
    std::string joined;
    for (const auto& entry : list) joined += (joined.empty() ? "" : ",") + entry;
    return joined;
}

// Registered while this file's globals are initialised. The reset clears the session and both
// hosts in memory but leaves the marker file on disk.
const bool g_reset = engine::StaticReset::Register([] { Sdk::Reset(); });

// Throws at the first entry that is no text, so a caller never gets part of a list. An empty array
// is valid and gives an empty list.
std::vector<std::string> StringList(const nlohmann::json& value, const char* what) {
    if (!value.is_array()) throw std::invalid_argument(std::string(what) + " must be a list of texts");
    std::vector<std::string> list;
    for (const auto& entry : value) {
        if (!entry.is_string()) throw std::invalid_argument(std::string(what) + " must be a list of texts");
        list.push_back(entry.get<std::string>());
    }
    return list;
}

// A missing key, a value of another type and an empty text all end in the same error. The type is
// tested before get, which would otherwise throw the JSON library's own exception.
std::string Text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
        throw std::invalid_argument(std::string("\"") + key + "\" must be a non-empty text");
    return it->get<std::string>();
}

// {"account": {"user_id", "token", "permissions"}, "logged_in": bool, "login": "accept"|"cancel"|"error",
//  "graph_host": "name[:port]"}
[[maybe_unused]] const bool g_deviceKey = device::DeviceFile::RegisterKey("social", [](const nlohmann::json& value) {
    // The values are gathered in locals and Configure runs last, so a bad entry throws before any
    // of the current session has changed.
    if (!value.is_object()) throw std::invalid_argument("must be an object");
    std::optional<AccessToken> account;
    if (const auto it = value.find("account"); it != value.end()) {
        if (!it->is_object()) throw std::invalid_argument("\"account\" must be an object");
        AccessToken token;
        token.UserId = Text(*it, "user_id");
        token.TokenString = Text(*it, "token");
        // Permissions may be absent; the account then starts with none, and logins add the ones
        // they ask for.
        if (const auto p = it->find("permissions"); p != it->end()) token.Permissions = StringList(*p, "\"permissions\"");
        account = std::move(token);
    }
    // Only a missing key falls back to false; a value that is present but not a boolean makes the
    // JSON library throw.
    bool loggedIn = value.value("logged_in", false);
    if (loggedIn && !account) throw std::invalid_argument("\"logged_in\" needs an \"account\"");
    Sdk::LoginAnswer answer = Sdk::LoginAnswer::Accept;
    if (const auto it = value.find("login"); it != value.end()) {
        const std::string text = it->is_string() ? it->get<std::string>() : "";
        if (text == "accept") answer = Sdk::LoginAnswer::Accept;
        else if (text == "cancel") answer = Sdk::LoginAnswer::Cancel;
        else if (text == "error") answer = Sdk::LoginAnswer::Error;
        else throw std::invalid_argument("\"login\" must be \"accept\", \"cancel\" or \"error\"");
    }
    std::optional<std::string> graphHost;
    if (const auto it = value.find("graph_host"); it != value.end()) {
        if (!it->is_string() || !Sdk::IsValidHost(it->get<std::string>()))
            throw std::invalid_argument("\"graph_host\" must be a host name with an optional \":port\"");
        graphHost = it->get<std::string>();
    }
    // A player who logged out stays logged out on the next runs, until a login.
    std::error_code ignored;
    // The marker matters only when the key asks for an open login. With the error code passed, a
    // failed lookup does not throw and counts as no marker.
    if (loggedIn && std::filesystem::exists(LoggedOutMarker(), ignored)) loggedIn = false;
    Sdk::Configure(std::move(account), loggedIn, answer, std::move(graphHost));
});

}  // namespace

// IsInitialized stays false until the posted step runs. The flag is set before the callback, so
// code started from there already sees it as true.
void Sdk::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    device::CallRecord::Append(kRecord, "init", nlohmann::ordered_json::array());
    engine::PostToMain([done = std::move(onInitComplete)] {
        g_state.initialized = true;
        if (done) done();
    });
}

bool Sdk::IsInitialized() { return g_state.initialized; }

// The record is the whole effect here and in the two calls that follow; g_state is neither read
// nor changed.
void Sdk::ActivateApp() { device::CallRecord::Append(kRecord, "activateApp", nlohmann::ordered_json::array()); }

void Sdk::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
    device::CallRecord::Append(kRecord, "setDataProcessingOptions", {options, country, state});
}

void Sdk::SetAutoLogAppEventsEnabled(bool enabled) {
    device::CallRecord::Append(kRecord, "setAutoLogAppEventsEnabled", {enabled});
}

bool Sdk::IsLoggedIn() { return g_state.loggedIn; }

// Hands out a copy, so a token taken earlier keeps its value after a log-out. The account stays in
// the state while logged out but is not shown to callers.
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

// The outcome is decided in the posted step, not at the call, so a Configure or Reset in between
// counts. A missing account is reported whatever answer is set. The permissions are captured by
// value because the caller's list may be gone by then.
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
            // The session opens before the callback runs, so the callback can send graph requests
            // at once.
            g_state.loggedIn = true;
            std::error_code ignored;
            // If the marker stayed, the next run would close the login again. Having no marker to
            // remove is no error.
            std::filesystem::remove(LoggedOutMarker(), ignored);
            // Adds only what is new: an account with "email" that is asked for "email" and
            // "friends" ends with both, each once. Repeating the login changes nothing.
            auto& granted = g_state.account->Permissions;
            for (const auto& p : permissions)
                if (std::find(granted.begin(), granted.end(), p) == granted.end()) granted.push_back(p);
        }
        if (callback) callback(result);
    });
}

void Sdk::LogOut() {
    device::CallRecord::Append(kRecord, "logOut", nlohmann::ordered_json::array());
    // Closed before the marker is written, so a failed write still leaves this run logged out. The
    // account itself stays for the next login.
    g_state.loggedIn = false;
    // At start only the existence of this file is tested; its content is not read here.
    if (const auto written = engine::Files::WriteFileAtomic(LoggedOutMarker(), std::string_view("1\n")); !written)
        engine::Log::Error("The social log-out could not be remembered: " + written.error());
}

std::string Sdk::AppId() { return kAppId; }

void Sdk::FeedShare(const social::FeedShare& post, ShareCallback callback) {
    // A share leaves two entries: this one with its fields, then the "graph" entry from SendGraph.
    device::CallRecord::Append(kRecord, "feedShare",
                               {post.ToId, post.Link, post.LinkName, post.LinkCaption, post.LinkDescription,
                                post.Picture, post.MediaSource});
    std::map<std::string, std::string> form;
    const std::pair<const char*, const std::string*> fields[] = {
        {"to", &post.ToId},           {"link", &post.Link},       {"name", &post.LinkName},
        {"caption", &post.LinkCaption}, {"description", &post.LinkDescription}, {"picture", &post.Picture},
        {"source", &post.MediaSource}};
    // Empty fields are left out of the form altogether rather than sent as blank values.
    for (const auto& [name, value] : fields)
        if (!value->empty()) form[name] = *value;
    // The answer's body is dropped here; the caller learns only of the error text and the
    // cancelled flag, which SendGraph leaves false.
    SendGraph("/me/feed", HttpMethod::POST, form, [callback = std::move(callback)](const GraphResult& result) {
        if (callback) callback(ShareResult{result.Error, result.Cancelled});
    });
}

void Sdk::API(const std::string& path, HttpMethod method, GraphCallback callback,
              const std::map<std::string, std::string>& formData) {
    SendGraph(path, method, method == HttpMethod::POST ? formData : std::map<std::string, std::string>{},
              std::move(callback));
}

void Sdk::AppRequest(const std::string& message, const std::vector<std::string>& to,
                     const std::vector<std::string>& filters, const std::string& data, std::optional<int> maxRecipients,
                     const std::string& title, GraphCallback callback) {
    // The message is sent even when empty, unlike the other fields, which join the form only when
    // given.
    std::map<std::string, std::string> form{{"message", message}};
    if (!to.empty()) form["to"] = Joined(to);
    if (!filters.empty()) form["filters"] = Joined(filters);
    if (!data.empty()) form["data"] = data;
    // Tests whether a number is present, not whether it is above zero, so a given 0 is sent as
    // "0".
    if (maxRecipients) form["max_recipients"] = std::to_string(*maxRecipients);
    if (!title.empty()) form["title"] = title;
    SendGraph("/me/apprequests", HttpMethod::POST, form, std::move(callback));
}

// Looks at length and characters only. A slash, an "@" or a space is refused, so the text cannot
// bring a path or user part into the URL: "name:8443" passes, "name/x" does not. The size limit
// covers the port as well.
bool Sdk::IsValidHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    // Taken as unsigned char because isalnum is undefined for negative values, which a plain char
    // may hold for bytes above 127.
    return std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':';
    });
}

bool Sdk::SetGraphHost(const std::string& host) {
    if (!IsValidHost(host)) {
        engine::Log::Error("The social graph host \"" + host + "\" is no host name; keeping " + GraphHost());
        return false;
    }
    // True means the host was accepted, not that it is in use: while the device names one,
    // GraphHost keeps returning that.
    g_state.settingsHost = host;
    return true;
}

std::string Sdk::GraphHost() {
    if (g_state.deviceHost) return *g_state.deviceHost;
    return g_state.settingsHost.empty() ? kDefaultGraphHost : g_state.settingsHost;
}

// Replaces the device's part of the state; the initialized flag and the settings host stay as they
// were.
void Sdk::Configure(std::optional<AccessToken> account, bool loggedIn, LoginAnswer answer,
                    std::optional<std::string> graphHost) {
    g_state.account = std::move(account);
    // Keeps the rule that an open login has an account. The stored account is tested because the
    // parameter has already been moved from.
    g_state.loggedIn = loggedIn && g_state.account.has_value();
    g_state.answer = answer;
    g_state.deviceHost = std::move(graphHost);
}

void Sdk::Reset() { g_state = State{}; }

}  // namespace social
