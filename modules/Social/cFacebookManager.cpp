#include "modules/Social/cFacebookManager.h"

#include "framework/Runtime/Main.h"
#include "framework/Services/FBInit.h"
#include "modules/Social/cFBLoginRewards.h"
#include "modules/Social/cFBSharing.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Time.h"
#include "platform/social/SocialSdk.h"

namespace {

using State = cFacebookManager::eFacebookState;
using Conflict = cFacebookManager::eFacebookConflictState;

const bool g_reset = engine::StaticReset::Register([] {
    for (auto* event :
         {&cFacebookManager::OnManualFBLoginCall, &cFacebookManager::OnFBInitComplete, &cFacebookManager::OnFBLoginSuccess,
          &cFacebookManager::OnFBLoginCancelled, &cFacebookManager::OnFBFirstEverLoginSuccess,
          &cFacebookManager::OnFBLoginFailed, &cFacebookManager::OnFBLogout, &cFacebookManager::OnShareStorySuccess,
          &cFacebookManager::OnShareStoryFailed, &cFacebookManager::OnAppRequestSent,
          &cFacebookManager::OnAppRequestCancelled, &cFacebookManager::OnFBConflictOccured,
          &cFacebookManager::OnFBConflictContinue, &cFacebookManager::OnFBConflictCancel,
          &cFacebookManager::OnFBGraphLikeSuccessful, &cFacebookManager::OnFBGraphLikeCancelled,
          &cFacebookManager::OnFBGraphLikeFailed})
        event->Clear();
});

std::string CurrentUserId() {
    const auto token = social::Sdk::CurrentAccessToken();
    return token ? token->UserId : std::string();
}

}  // namespace

void cFacebookManager::Awake() { Main::FacebookManager = this; }

void cFacebookManager::Start() {
    if (!engine::PlayerPrefs::HasKey(m_FBFirstTimeKey)) engine::PlayerPrefs::SetInt(m_FBFirstTimeKey, 0);
    if (!m_FBLoginRewards) m_FBLoginRewards = gameObject().GetComponent<Varnel::VNSocial::cFBLoginRewards>();
    if (!m_SharingStories) m_SharingStories = gameObject().GetComponent<Varnel::VNSocial::cFBSharing>();
    engine::Ref<cFacebookManager> self(this);
    Kelvane::Services::FBInit::WhenInitialised([self] {
        if (cFacebookManager* manager = self.get()) manager->OnInitComplete();
    });
}

void cFacebookManager::OnInitComplete() {
    if (social::Sdk::IsLoggedIn()) {
        CallGetMeAndFriends();
        ProcessLoginRewards();
    } else {
        m_LoginFromSoomlaTimer = 0.0f;
        m_CheckLoginFromSoomlaInit = true;
    }
    OnFBInitComplete.Raise();
}

void cFacebookManager::Update() {
    if (m_CheckLoginFromSoomlaInit) {
        m_LoginFromSoomlaTimer += engine::Time::deltaTime();
        if (m_LoginFromSoomlaTimer >= m_LoginFromSoomlaMaxTime) {
            m_CheckLoginFromSoomlaInit = false;
        } else if (social::Sdk::IsLoggedIn()) {
            m_CheckLoginFromSoomlaInit = false;
            CallGetMeAndFriends();
        }
    }
    if (m_QueueGiveLoginRewards) GiveQueuedLoginRewards();
    // A lost login answer must not block every later login: the toggle refuses while logging in.
    if (m_State == State::STATE_LOGGING_IN && m_LoginStartedAt &&
        engine::Time::realtimeSinceStartup() - *m_LoginStartedAt >= kLoginTimeoutSeconds) {
        m_LoginStartedAt.reset();
        m_LastResponse = "Error Response:\nLogin timed out";
        m_State = State::STATE_NOT_LOGGED_IN;
        OnFBLoginFailed.Raise();
    }
}

void cFacebookManager::GiveQueuedLoginRewards() {
    if (!IsLoggedIn()) {
        m_QueueGiveLoginRewards = false;
        return;
    }
    // The reward waits for the login to settle.
    if (IsLoggingIn() || !m_FBLoginRewards) return;
    if (m_FBLoginRewards->ShouldRequestRewards()) m_FBLoginRewards->GiveReward(m_FirstTimeLogin);
    if (m_FBLoginRewards->HaveRewardsBeenProcessed()) m_QueueGiveLoginRewards = false;
}

void cFacebookManager::ProcessLoginRewards() {
    if (!m_FBLoginRewards) return;
    m_QueueGiveLoginRewards = true;
    m_FirstTimeLogin = false;
}

void cFacebookManager::SetRewardCount(std::int32_t count) {
    if (m_FBLoginRewards) m_FBLoginRewards->SetRewardCount(count);
}

bool cFacebookManager::IsLoggedIn() {
    const bool loggedIn = social::Sdk::IsLoggedIn();
    if (cFacebookManager* manager = Main::FacebookManager.get()) {
        if (loggedIn && manager->m_State < State::STATE_LOGGED_IN) manager->m_State = State::STATE_LOGGED_IN;
        else if (!loggedIn && manager->m_State == State::STATE_LOGGED_IN) manager->m_State = State::STATE_NOT_LOGGED_IN;
    }
    return loggedIn;
}

void cFacebookManager::CallFBLogin() {
    OnManualFBLoginCall.Raise();
    m_State = State::STATE_LOGGING_IN;
    m_LoginStartedAt = engine::Time::realtimeSinceStartup();
    engine::Ref<cFacebookManager> self(this);
    social::Sdk::LogInWithReadPermissions(m_BasicPermissions, [self](const social::LoginResult& result) {
        if (cFacebookManager* manager = self.get()) manager->LoginCallback(result);
    });
}

void cFacebookManager::LoginCallback(const social::LoginResult& result) {
    m_LoginStartedAt.reset();
    if (!result.Error.empty()) {
        m_LastResponse = "Error Response:\n" + result.Error;
        m_State = State::STATE_NOT_LOGGED_IN;
        OnFBLoginFailed.Raise();
    } else if (!social::Sdk::IsLoggedIn() || result.Cancelled) {
        m_LastResponse = "Login cancelled by Player";
        m_State = State::STATE_NOT_LOGGED_IN;
        OnFBLoginCancelled.Raise();
    } else {
        OnLoginSuccess();
    }
}

void cFacebookManager::OnLoginSuccess() {
    m_LastResponse = "Login was successful!";
    m_State = State::STATE_LOGGED_IN;
    CheckAccount();
    CallGetMeAndFriends();
    if (engine::PlayerPrefs::GetInt(m_FBFirstTimeKey, 0) == 0) {
        engine::PlayerPrefs::SetInt(m_FBFirstTimeKey, 1);
        OnFBFirstEverLoginSuccess.Raise();
    }
    engine::PlayerPrefs::Save();
    OnFBLoginSuccess.Raise();
}

void cFacebookManager::CheckAccount() {
    if (!m_TrackUserIdsAndProcessConflicts) {
        m_FBConflictState = Conflict::STATE_NO_CONFLICT;
    } else if (engine::PlayerPrefs::HasKey(m_FBLastKnownUserIDKey)) {
        const std::string known = engine::PlayerPrefs::GetString(m_FBLastKnownUserIDKey);
        if (known.empty() || known == CurrentUserId()) {
            m_FBConflictState = Conflict::STATE_NO_CONFLICT;
        } else {
            m_FBConflictState = Conflict::STATE_WAITING_FOR_USER_CHOICE;
            OnFBConflictOccured.Raise();
        }
    } else {
        m_FBConflictState = Conflict::STATE_ACCEPT_REMOTE_CONFLICT_FIRST_DEVICE_LOGIN;
        SetLastKnownFBUserID();
    }
}

void cFacebookManager::CallFBLogout() {
    social::Sdk::LogOut();
    if (!social::Sdk::IsLoggedIn()) FBLogoutCallback();
}

void cFacebookManager::FBLogoutCallback() {
    m_LoginStartedAt.reset();
    m_State = State::STATE_NOT_LOGGED_IN;
    OnFBLogout.Raise();
}

// The profile and friends reach the registry once graph requests are sent; until then a login
// reads nothing more.
void cFacebookManager::CallGetMeAndFriends() {
    if (!social::Sdk::IsLoggedIn()) return;
    cFacebookUtil::Log("Profile request " + MeAndFriendsPath() + " not sent: no graph host");
}

void cFacebookManager::PlayerConflict_Continue() {
    SetLastKnownFBUserID();
    OnFBConflictContinue.Raise();
    m_FBConflictState = Conflict::STATE_ACCEPT_REMOTE_CONFLICT;
}

void cFacebookManager::PlayerConflict_Cancel() {
    CallFBLogout();
    m_FBConflictState = Conflict::STATE_CANCELED_CONFLICT;
    OnFBConflictCancel.Raise();
}

bool cFacebookManager::IsWaitingForConflictResolution() const {
    return m_TrackUserIdsAndProcessConflicts && m_FBConflictState == Conflict::STATE_WAITING_FOR_USER_CHOICE;
}
bool cFacebookManager::ShouldConflictAcceptRemoteData() const {
    return m_TrackUserIdsAndProcessConflicts && m_FBConflictState == Conflict::STATE_ACCEPT_REMOTE_CONFLICT;
}
bool cFacebookManager::ShouldConflictAcceptRemoteFirstDeviceLogin() const {
    return m_TrackUserIdsAndProcessConflicts &&
           m_FBConflictState == Conflict::STATE_ACCEPT_REMOTE_CONFLICT_FIRST_DEVICE_LOGIN;
}
bool cFacebookManager::ConflictWasCancelled() const {
    return m_TrackUserIdsAndProcessConflicts && m_FBConflictState == Conflict::STATE_CANCELED_CONFLICT;
}

void cFacebookManager::SetLastKnownFBUserID() {
    engine::PlayerPrefs::SetString(m_FBLastKnownUserIDKey, CurrentUserId());
    engine::PlayerPrefs::Save();
}

bool cFacebookManager::ShareStory(const std::string& storyID, const std::string& replaceSource,
                                  const std::string& replaceWith, const std::string& imageKey,
                                  const std::string& toPlayerID) {
    if (!m_SharingStories) return false;
    m_SharingStories->ShareStory(storyID, replaceSource, replaceWith, imageKey, toPlayerID);
    return true;
}

bool cFacebookManager::ShareStory(const std::string& storyID, const std::map<std::string, std::string>& replaceDict,
                                  const std::string& imageKey, const std::string& toPlayerID) {
    if (!m_SharingStories) return false;
    m_SharingStories->ShareStory(storyID, replaceDict, imageKey, toPlayerID);
    return true;
}

void cFacebookManager::ShareStoryCallback(const social::ShareResult& result) {
    if (!result.Error.empty()) OnShareStoryFailed.Raise();
    else OnShareStorySuccess.Raise();
}

std::string cFacebookManager::BuildPermissionRequestString() const {
    std::string joined;
    for (const auto& permission : m_BasicPermissions) joined += (joined.empty() ? "" : ",") + permission;
    return joined;
}

std::string cFacebookManager::BuildAPICall(const std::string& path) const {
    return m_ForceGraphVersion.empty() ? path : "/" + m_ForceGraphVersion + path;
}

std::string cFacebookManager::MeAndFriendsPath() const {
    return BuildAPICall("/me?fields=id,first_name,last_name,picture,friends.limit(" + std::to_string(m_MaxNumFriends) +
                        ").fields(id,first_name,last_name,picture,installed)");
}

void cFacebookUtil::Log(const std::string& message) { engine::Log::Info(message); }
void cFacebookUtil::LogError(const std::string& message) { engine::Log::Error(message); }

std::string cFacebookUtil::GetPictureURL(const std::string& facebookID, std::optional<std::int32_t> width,
                                         std::optional<std::int32_t> height, const std::string& type) {
    std::string url = "/" + facebookID + "/picture?g";
    if (width) url += "&width=" + std::to_string(*width);
    if (height) url += "&height=" + std::to_string(*height);
    if (!type.empty()) url += "&type=" + type;
    return url + "&redirect=false";
}
