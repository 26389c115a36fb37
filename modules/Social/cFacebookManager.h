// The game's social-network component: logs the player in and out through the social-network SDK,
// tracks which account last used this install and raises an account-conflict event when another one
// logs in, reads the profile and the friends who play into the social-player registry and fetches
// their pictures, pays the login reward once the login settled, and sends likes, app requests and
// story shares over the graph.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "modules/Social/cFacebookSocialPlayAdapter.h"
#include "modules/Social/cFacebookUtil.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace social {
struct LoginResult;
struct ShareResult;
struct GraphResult;
}
namespace engine {
class Texture;
}
namespace Kelvane::SocialPlay {
struct cSocialPlayerData;
}
namespace Varnel::VNSocial {
class cFBLoginRewards;
class cFBSharing;
}

class cFacebookManager : public engine::Component {
public:
    enum class eFacebookState : std::int32_t {
        STATE_NOT_LOGGED_IN = 0,
        STATE_LOGGING_IN = 100,
        STATE_LOGGED_IN = 200,
        STATE_BUSY = 300,
    };
    enum class eFacebookConflictState : std::int32_t {
        STATE_NO_CONFLICT = 0,
        STATE_WAITING_FOR_USER_CHOICE = 1,
        STATE_ACCEPT_REMOTE_CONFLICT = 2,
        STATE_ACCEPT_REMOTE_CONFLICT_FIRST_DEVICE_LOGIN = 3,
        STATE_CANCELED_CONFLICT = 4,
    };
    enum class eAppRequestFilter : std::int32_t { NONE = 0, APP_USERS_ONLY = 1, NON_APP_USERS_ONLY = 2 };

    static inline engine::Event<> OnManualFBLoginCall;
    static inline engine::Event<> OnFBInitComplete;
    static inline engine::Event<> OnFBLoginSuccess;
    static inline engine::Event<> OnFBLoginCancelled;
    static inline engine::Event<> OnFBFirstEverLoginSuccess;
    static inline engine::Event<> OnFBLoginFailed;
    static inline engine::Event<> OnFBLogout;
    static inline engine::Event<> OnShareStorySuccess;
    static inline engine::Event<> OnShareStoryFailed;
    static inline engine::Event<> OnAppRequestSent;
    static inline engine::Event<> OnAppRequestCancelled;
    static inline engine::Event<> OnFBConflictOccured;
    static inline engine::Event<> OnFBConflictContinue;
    static inline engine::Event<> OnFBConflictCancel;
    static inline engine::Event<> OnFBGraphLikeSuccessful;
    static inline engine::Event<> OnFBGraphLikeCancelled;
    static inline engine::Event<> OnFBGraphLikeFailed;

    using GraphCallback = std::function<void(const social::GraphResult&)>;
    using LoadPictureCallback =
        std::function<void(std::shared_ptr<engine::Texture>, const Kelvane::SocialPlay::cSocialPlayerData&)>;

    // The social network as the registry's identity service.
    static inline Varnel::VNSocial::cFacebookSocialPlayAdapter SocialPlayAdapter;

    static constexpr const char* m_FBFirstTimeKey = "FB_Logged_In_Before";
    static constexpr const char* m_FBLastKnownUserIDKey = "FB_Last_Known_User_ID";
    // A login that answers later than this (real time) is given up; a late answer still counts.
    static constexpr double kLoginTimeoutSeconds = 60.0;
    static constexpr const char* kObjectToLikeKey = "tmp_objectIDToLike";
    static constexpr const char* kGraphHostSetting = "social.graphhost";
    // A picture download that yields no texture is asked for again after these waits, then given up.
    static constexpr float kAvatarRetryDelays[] = {2.0f, 10.0f};
    static constexpr int kMaxAppRequestRecipients = 1000;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The SDK's login flag; also brings the running manager's m_State in line with it. A login under
    // way is kept.
    static bool IsLoggedIn();
    bool IsLoggingIn() const { return m_State == eFacebookState::STATE_LOGGING_IN; }
    void CallFBLogin();
    void CallFBLogout();

    // Accepts the newly logged-in account: stores its id, then raises OnFBConflictContinue.
    void PlayerConflict_Continue();
    void PlayerConflict_Cancel();
    void ResetConflictState() { m_FBConflictState = eFacebookConflictState::STATE_NO_CONFLICT; }
    bool IsWaitingForConflictResolution() const;
    bool ShouldConflictAcceptRemoteData() const;
    bool ShouldConflictAcceptRemoteFirstDeviceLogin() const;
    bool ConflictWasCancelled() const;
    // Stores the current account's user id as the last known one and commits the preferences.
    void SetLastKnownFBUserID();

    // Queues the login reward when there is a reward component, and clears the first-login flag.
    void ProcessLoginRewards();
    void SetFirstTimeLogin(bool status) { m_FirstTimeLogin = status; }
    void SetRewardCount(std::int32_t count);
    const std::string& GetLastResponse() const { return m_LastResponse; }
    // The basic permissions joined with ",".
    std::string BuildPermissionRequestString() const;
    // A graph path with the forced graph version in front, when one is set.
    std::string BuildAPICall(const std::string& path) const;
    // The profile-and-friends request's graph path.
    std::string MeAndFriendsPath() const;

    // False when there is no sharing component; else it posts the story.
    bool ShareStory(const std::string& storyID, const std::string& replaceSource, const std::string& replaceWith,
                    const std::string& imageKey, const std::string& toPlayerID);
    bool ShareStory(const std::string& storyID, const std::map<std::string, std::string>& replaceDict,
                    const std::string& imageKey, const std::string& toPlayerID);
    void ShareStoryCallback(const social::ShareResult& result);

    void LoginCallback(const social::LoginResult& result);

    // Fetches the identity's picture; only ids fit for a graph path and https pictures are fetched.
    void GetAvatar(const Kelvane::SocialPlay::cSocialPlayerData& identity);
    // No texture: asked for again, at most twice. An 8 by 8 picture is the network's blank one and
    // leaves the default.
    void GetAvatarCallback(std::shared_ptr<engine::Texture> texture,
                           const Kelvane::SocialPlay::cSocialPlayerData& identity);
    // The network identity's picture; null while it shows the default one.
    std::shared_ptr<engine::Texture> GetAvatarTexture(const std::string& facebookID) const;

    void CallCustomAPIRequest(const std::string& path, GraphCallback callback);
    void CallLikeRequest(const std::string& objectToLike);
    void CallLikeRequest(const std::string& objectToLike, GraphCallback callback);
    void CallLikeRequestCallback(const social::GraphResult& result);
    void CallCheckIfObjectLiked(const std::string& objectID, GraphCallback callback);
    void DeleteAppRequest(const std::string& requestId);
    void SendAppRequest(const std::string& title, const std::string& message, const std::string& data,
                        eAppRequestFilter filter, GraphCallback callback = nullptr);
    void SendAppRequest(const std::string& title, const std::string& message, const std::vector<std::string>& toPlayers,
                        const std::string& data);
    void SendAppRequest(const std::string& title, const std::string& message, const std::vector<std::string>& toPlayers,
                        const std::string& data, GraphCallback callback);
    void SendAppRequestCallBack(const social::GraphResult& result);

    std::string m_LastResponse;
    eFacebookState m_State = eFacebookState::STATE_NOT_LOGGED_IN;
    std::string m_ForceGraphVersion;
    std::vector<std::string> m_BasicPermissions{"public_profile", "user_friends"};
    std::int32_t m_MaxNumFriends = 50;
    std::int32_t m_AvatarWidth = 128;
    std::int32_t m_AvatarHeight = 128;
    bool m_UseDatabase = true;
    bool m_TrackUserIdsAndProcessConflicts = true;
    std::vector<std::string> m_GivenPermissions;
    bool m_CheckLoginFromSoomlaInit = false;
    float m_LoginFromSoomlaMaxTime = 10.0f;
    float m_LoginFromSoomlaTimer = 0.0f;
    engine::Ref<Varnel::VNSocial::cFBLoginRewards> m_FBLoginRewards;
    bool m_QueueGiveLoginRewards = false;
    bool m_FirstTimeLogin = false;
    engine::Ref<Varnel::VNSocial::cFBSharing> m_SharingStories;
    eFacebookConflictState m_FBConflictState = eFacebookConflictState::STATE_NO_CONFLICT;

private:
    void OnInitComplete();
    void OnLoginSuccess();
    void CheckAccount();
    void FBLogoutCallback();
    void CallGetMeAndFriends();
    void MeAndFriendsCallback(const social::GraphResult& result);
    void DoDatabaseLogin();
    void GiveQueuedLoginRewards();
    void RefreshPermissions(std::function<void()> then);
    void FetchAvatar(const std::string& facebookID, int attempt);
    void RetryDueAvatars();
    void SendAppRequest(const std::string& title, const std::string& message, const std::vector<std::string>& to,
                        const std::vector<std::string>& filters, const std::string& data,
                        std::optional<int> maxRecipients, GraphCallback callback);
    GraphCallback Bound(void (cFacebookManager::*method)(const social::GraphResult&));

    // When the pending login was asked for (real time), to give up on a lost answer.
    std::optional<double> m_LoginStartedAt;
    // Network id -> its picture (null: the default one).
    // Ids whose picture is being fetched or waits for a retry.
    std::set<std::string> m_AvatarFetches;
    struct AvatarRetry {
        std::string facebookID;
        int attempt;
        float due;
    };
    std::vector<AvatarRetry> m_AvatarRetries;
};
