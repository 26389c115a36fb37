// Stand-in: the social-network SDK. Start-up completes on the next frame's start, on the main thread;
// login answers also arrive a frame later, as the device key "social" decides (accept, cancel or
// error), for the account that key gives. Every call is recorded in device/social.jsonl, never with
// the access token.
#pragma once

#include <functional>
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

class Sdk {
public:
    enum class LoginAnswer { Accept, Cancel, Error };
    using LoginCallback = std::function<void(const LoginResult&)>;
    using ShareCallback = std::function<void(const ShareResult&)>;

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
    // Posts to a feed; until graph requests are sent the answer, a frame later, is an error.
    static void FeedShare(const social::FeedShare& post, ShareCallback callback);

    // What the device key sets: the account a login gives (none: a login fails), whether a login is
    // already open, and how the player answers a login.
    static void Configure(std::optional<AccessToken> account, bool loggedIn, LoginAnswer answer);

    static void Reset();

private:
    static void LogIn(const char* call, const std::vector<std::string>& permissions, LoginCallback callback);
};

}  // namespace social
