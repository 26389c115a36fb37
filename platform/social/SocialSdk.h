// Stand-in: the social-network SDK. Start-up completes on the next frame's start, on the main thread;
// login answers also arrive a frame later, as the device key "social" decides (accept, cancel or
// error), for the account that key gives. Graph requests, app requests and feed shares go over HTTPS
// to the graph host (the build settings' or the key's), the access token only in an Authorization
// header. A log-out is remembered in the data folder, so a login the key opens at start stays closed
// on later runs until the next login. Every call is recorded in device/social.jsonl, never with the access token.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace social {

// The logged-in account's credentials.
struct AccessToken {
    std::string UserId;
    std::string TokenString;
    std::vector<std::string> Permissions;
};

// A login's outcome: an error text, or cancelled, or neither when the player logged in.
struct LoginResult {
    std::string Error;
    bool Cancelled = false;
};

// A feed post's outcome: an error text, or cancelled, or neither when posted.
struct ShareResult {
    std::string Error;
    bool Cancelled = false;
};

// One feed post: an empty recipient is the player's own feed, an empty picture none.
struct FeedShare {
    std::string ToId, Link, LinkName, LinkCaption, LinkDescription, Picture, MediaSource;
};

// A graph request's outcome: an error text (empty on success) and the answer's body as it came.
struct GraphResult {
    std::string Error;
    std::string RawResult;
    bool Cancelled = false;
};

enum class HttpMethod { GET, POST, DELETE };

class Sdk {
public:
    enum class LoginAnswer { Accept, Cancel, Error };
    using LoginCallback = std::function<void(const LoginResult&)>;
    using ShareCallback = std::function<void(const ShareResult&)>;
    using GraphCallback = std::function<void(const GraphResult&)>;

    static constexpr int kGraphTimeoutSeconds = 30;
    static constexpr const char* kDefaultGraphHost = "graph.social.invalid";

    // `onInitComplete` runs once initialisation has finished; `onHideUnity` is kept for the SDK's
    // own overlays, which the stand-in never shows.
    static void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity);
    static bool IsInitialized();
    static void ActivateApp();
    static void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state);
    static void SetAutoLogAppEventsEnabled(bool enabled);

    static bool IsLoggedIn();
    // The logged-in account's token; none while logged out.
    static std::optional<AccessToken> CurrentAccessToken();
    // Asks the player to log in; the answer arrives on a later frame, on the main thread.
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback);
    static void LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginCallback callback);
    static void LogOut();
    // The application's id on the social network.
    static std::string AppId();
    // Posts to "/me/feed" on the graph host; the answer arrives on the main thread.
    static void FeedShare(const social::FeedShare& post, ShareCallback callback);

    // A graph request for `path` (from "/", query included) with the form fields for a POST. Without
    // a login it fails a frame later and nothing is sent.
    static void API(const std::string& path, HttpMethod method, GraphCallback callback,
                    const std::map<std::string, std::string>& formData = {});
    // Posts an app request to "/me/apprequests": to the given ids, or to the friends the filters
    // name; `maxRecipients` none sends no limit.
    static void AppRequest(const std::string& message, const std::vector<std::string>& to,
                           const std::vector<std::string>& filters, const std::string& data,
                           std::optional<int> maxRecipients, const std::string& title, GraphCallback callback);
    // The build settings' graph host ("name" or "name:port"); a host the device key names wins.
    // False, keeping the host, for text that is not a host name.
    static bool SetGraphHost(const std::string& host);
    static std::string GraphHost();
    static bool IsValidHost(const std::string& host);

    // What the device key sets (after the remembered log-out): the account a login gives (none: a
    // login fails), whether a login is already open, how the player answers a login, and the host.
    static void Configure(std::optional<AccessToken> account, bool loggedIn, LoginAnswer answer,
                          std::optional<std::string> graphHost = std::nullopt);

    static void Reset();

private:
    static void LogIn(const char* call, const std::vector<std::string>& permissions, LoginCallback callback);
};

}  // namespace social
