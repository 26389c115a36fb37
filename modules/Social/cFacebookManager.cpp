/*
 * Runs the social-network session: login and logout, profile and friends, pictures, likes, app
 * requests and story posts. Awake publishes the manager and Start waits for the SDK; a logged-in
 * player then leads to one profile request, whose answer starts the database login and fills the
 * player registry. Update handles what no callback reports: a late login, queued rewards, picture
 * retries and the login timeout. m_State is kept in step with the SDK by IsLoggedIn, while
 * m_FBConflictState records how the account compares with the last one stored on the device.
 * Callbacks into the manager go through a Ref, so an answer that outlives it is dropped.
 */
#include "modules/Social/cFacebookManager.h"

#include <algorithm>

#include "framework/RemoteData/cRemoteData.h"
#include "framework/Runtime/KelvaneManager.h"
#include "framework/Runtime/Main.h"
#include "framework/Services/FBInit.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Social/cFBLoginRewards.h"
#include "modules/Social/cFBSharing.h"
#include "modules/Sync/DB/cVNDatabaseController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Texture.h"
#include "platform/engine/TextureDecoding.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"
#include "platform/social/SocialSdk.h"

namespace {

using State = cFacebookManager::eFacebookState;
using Conflict = cFacebookManager::eFacebookConflictState;
using Kelvane::SocialPlay::cSocialPlayerData;
using Kelvane::SocialPlay::eSocialType;
using Kelvane::SocialPlay::SocialPlay;
using Varnel::Sync::cVNDatabaseController;

constexpr int kPictureTimeoutSeconds = 30;
// Used both to search m_GivenPermissions and to ask for the permission when it is absent, so the
// two uses have to stay the same text.
constexpr const char* kPublishPermission = "publish_actions";

bool IsHttps(const std::string& url) {
    static const std::string kScheme = "https://";
    return url.size() > kScheme.size() &&
           std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The "permission" values of the answer's "data" entries, whatever their status.
std::optional<std::vector<std::string>> ReadPermissions(const std::string& text) {
    // An unreadable answer gives nullopt, while an empty "data" array gives an empty list.
    // RefreshPermissions relies on the difference: the first keeps the old permissions, the second
    // clears them.
    const auto answer = Kelvane::RemoteData::cRemoteData::ParseBoundedJson(text);
    if (!answer || !answer->is_object()) return std::nullopt;
    const auto data = answer->find("data");
    if (data == answer->end() || !data->is_array()) return std::nullopt;
    std::vector<std::string> permissions;
    for (const auto& entry : *data)
        if (entry.is_object())
            if (const auto p = entry.find("permission"); p != entry.end() && p->is_string())
                permissions.push_back(p->get<std::string>());
    return permissions;
}

// The events are static and outlive a manager, so their listeners are dropped on a static reset. A
// new static event has to be added to this list, or its old listeners stay registered. The
// variable exists so that the registration runs during static initialisation.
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

// Gives an empty string when there is no token; CheckAccount treats an empty stored id as no
// conflict.
std::string CurrentUserId() {
    const auto token = social::Sdk::CurrentAccessToken();
    return token ? token->UserId : std::string();
}

}  // namespace

void cFacebookManager::Awake() {
    Main::FacebookManager = this;
    SocialPlay::SetService(eSocialType::SOCIAL_FACEBOOK, &SocialPlayAdapter);
}

void cFacebookManager::Start() {
    const auto& settings = Kelvane::Base::Runtime::KelvaneManager::Settings();
    // The host is set before WhenInitialised is called, so the first profile request already goes
    // to it. A missing or empty setting leaves the SDK's own host in place.
    if (const auto host = settings.find(kGraphHostSetting); host != settings.end() && !host->second.empty())
        social::Sdk::SetGraphHost(host->second);
    if (!engine::PlayerPrefs::HasKey(m_FBFirstTimeKey)) engine::PlayerPrefs::SetInt(m_FBFirstTimeKey, 0);
    // A component already assigned is kept; the lookup on the same game object fills only the
    // gaps. Both may still be null afterwards, which is why their users check them.
    if (!m_FBLoginRewards) m_FBLoginRewards = gameObject().GetComponent<Varnel::VNSocial::cFBLoginRewards>();
    if (!m_SharingStories) m_SharingStories = gameObject().GetComponent<Varnel::VNSocial::cFBSharing>();
    engine::Ref<cFacebookManager> self(this);
    Kelvane::Services::FBInit::WhenInitialised([self] {
        if (cFacebookManager* manager = self.get()) manager->OnInitComplete();
    });
}

// A session that is already there loads the profile and queues rewards without passing through
// OnLoginSuccess, so it raises no login event and makes no account check. Otherwise Update watches
// for a login that turns up shortly afterwards.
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
        // The time limit is tested before the SDK, so a login first seen in the frame where the
        // limit is reached is not picked up here.
        if (m_LoginFromSoomlaTimer >= m_LoginFromSoomlaMaxTime) {
            m_CheckLoginFromSoomlaInit = false;
        } else if (social::Sdk::IsLoggedIn()) {
            m_CheckLoginFromSoomlaInit = false;
            CallGetMeAndFriends();
        }
    }
    if (m_QueueGiveLoginRewards) GiveQueuedLoginRewards();
    RetryDueAvatars();
    // A lost login answer must not block every later login: the toggle refuses while logging in.
    if (m_State == State::STATE_LOGGING_IN && m_LoginStartedAt &&
        engine::Time::realtimeSinceStartup() - *m_LoginStartedAt >= kLoginTimeoutSeconds) {
        // Clearing the start time and leaving STATE_LOGGING_IN makes the timeout fire once per
        // login. Both change before the event, so a listener may start a new login at once.
        m_LoginStartedAt.reset();
        m_LastResponse = "Error Response:\nLogin timed out";
        m_State = State::STATE_NOT_LOGGED_IN;
        OnFBLoginFailed.Raise();
    }
}

// Runs each frame while the queue flag is set. The flag stays up until the reward component
// reports that it is done, so a reward that cannot be requested yet is tried again next frame; a
// logout drops it.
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

// Only raises the flag; the reward itself is given from Update. Clearing m_FirstTimeLogin makes
// GiveReward treat this as a returning player.
void cFacebookManager::ProcessLoginRewards() {
    if (!m_FBLoginRewards) return;
    m_QueueGiveLoginRewards = true;
    m_FirstTimeLogin = false;
}

void cFacebookManager::SetRewardCount(std::int32_t count) {
    if (m_FBLoginRewards) m_FBLoginRewards->SetRewardCount(count);
}

// Not a plain query: it also corrects m_State when the SDK has logged in or out without this class
// being told. The SDK's answer is what is returned, so it works without a manager too.
bool cFacebookManager::IsLoggedIn() {
    const bool loggedIn = social::Sdk::IsLoggedIn();
    if (cFacebookManager* manager = Main::FacebookManager.get()) {
        // The comparison depends on the numeric order of eFacebookState. States below
        // STATE_LOGGED_IN are raised to it, and higher ones are left as they are; a new state has
        // to be placed with that in mind.
        if (loggedIn && manager->m_State < State::STATE_LOGGED_IN) manager->m_State = State::STATE_LOGGED_IN;
        else if (!loggedIn && manager->m_State == State::STATE_LOGGED_IN) manager->m_State = State::STATE_NOT_LOGGED_IN;
    }
    return loggedIn;
}

void cFacebookManager::CallFBLogin() {
    OnManualFBLoginCall.Raise();
    m_State = State::STATE_LOGGING_IN;
    // State and start time are set before the SDK is called, so that even an immediate answer
    // finds them and LoginCallback can clear them. Set afterwards, they would mark a finished
    // login as still running.
    m_LoginStartedAt = engine::Time::realtimeSinceStartup();
    engine::Ref<cFacebookManager> self(this);
    social::Sdk::LogInWithReadPermissions(m_BasicPermissions, [self](const social::LoginResult& result) {
        if (cFacebookManager* manager = self.get()) manager->LoginCallback(result);
    });
}

// An error is tested first, then a cancel, and what remains is a success. A result without an
// error still counts as cancelled when the SDK reports nobody logged in.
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
        // The permission request is only started here. Listeners of OnFBLoginSuccess may run
        // before its answer, while m_GivenPermissions still holds the earlier list.
        RefreshPermissions(nullptr);
        OnLoginSuccess();
    }
}

// Replaces m_GivenPermissions when the answer can be read and otherwise logs and keeps the old
// list. The continuation runs in both cases, so it must not take a fresh list for granted; it is
// skipped only when the manager is gone.
void cFacebookManager::RefreshPermissions(std::function<void()> then) {
    engine::Ref<cFacebookManager> self(this);
    social::Sdk::API(BuildAPICall("/me/permissions"), social::HttpMethod::GET,
                     [self, then = std::move(then)](const social::GraphResult& result) {
                         cFacebookManager* manager = self.get();
                         if (!manager) return;
                         if (!result.Error.empty()) cFacebookUtil::LogError("Permissions request error: " + result.Error);
                         else if (auto permissions = ReadPermissions(result.RawResult))
                             manager->m_GivenPermissions = std::move(*permissions);
                         else cFacebookUtil::LogError("Permissions answer is not readable");
                         if (then) then();
                     });
}

void cFacebookManager::OnLoginSuccess() {
    m_LastResponse = "Login was successful!";
    m_State = State::STATE_LOGGED_IN;
    // The account check comes before the profile request, whose answer starts the database login,
    // so the conflict state is already set by then.
    CheckAccount();
    CallGetMeAndFriends();
    // The stored flag goes from 0 to 1 once, so the first-ever event is raised for one login per
    // stored preference set, and before the general success event.
    if (engine::PlayerPrefs::GetInt(m_FBFirstTimeKey, 0) == 0) {
        engine::PlayerPrefs::SetInt(m_FBFirstTimeKey, 1);
        OnFBFirstEverLoginSuccess.Raise();
    }
    engine::PlayerPrefs::Save();
    OnFBLoginSuccess.Raise();
}

// Compares the account with the stored id. With "100" stored, logging in as "100" is no conflict,
// while "200" waits for the player's choice and leaves "100" stored until PlayerConflict_Continue.
// With nothing stored, the current id is saved and the state marks a first login on this device.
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
    // The clean-up runs only once the SDK confirms that nobody is logged in.
    if (!social::Sdk::IsLoggedIn()) FBLogoutCallback();
}

void cFacebookManager::FBLogoutCallback() {
    m_LoginStartedAt.reset();
    m_State = State::STATE_NOT_LOGGED_IN;
    if (m_UseDatabase)
        if (auto* sync = cVNDatabaseController::GetInstance()) sync->RequestLogout();
    if (auto* registry = SocialPlay::Manager()) registry->RemoveAllSocialPlayersWithService(eSocialType::SOCIAL_FACEBOOK);
    // Ids left in the fetch set would make GetAvatar refuse the same people after the next login,
    // and waiting retries would still run for players just removed.
    m_AvatarFetches.clear();
    m_AvatarRetries.clear();
    OnFBLogout.Raise();
}

// Turns a member method into an SDK callback. The Ref is looked up when the answer arrives, not
// when the request is sent, because the manager may be destroyed in between.
cFacebookManager::GraphCallback cFacebookManager::Bound(void (cFacebookManager::*method)(const social::GraphResult&)) {
    engine::Ref<cFacebookManager> self(this);
    return [self, method](const social::GraphResult& result) {
        if (cFacebookManager* manager = self.get()) (manager->*method)(result);
    };
}

void cFacebookManager::CallGetMeAndFriends() {
    if (!social::Sdk::IsLoggedIn()) return;
    social::Sdk::API(MeAndFriendsPath(), social::HttpMethod::GET, Bound(&cFacebookManager::MeAndFriendsCallback));
}

void cFacebookManager::MeAndFriendsCallback(const social::GraphResult& result) {
    cFacebookUtil::Log("APICallback");
    if (!result.Error.empty()) {
        cFacebookUtil::LogError("Profile request error: " + result.Error);
        return;
    }
    // Needs only the access token, not the parsed profile, so it goes ahead even when the profile
    // turns out to be unreadable. A request that failed outright does not get this far.
    DoDatabaseLogin();
    const auto profile = cFacebookUtil::DeserializeJSONProfile(result.RawResult);
    const auto friends = cFacebookUtil::DeserializeJSONFriends(result.RawResult);
    auto* registry = SocialPlay::Manager();
    if (!registry) return;
    // Friends are not added without a profile, so the registry is left unchanged by an unreadable
    // answer.
    if (profile.empty()) {
        cFacebookUtil::LogError("Profile answer is not readable");
        return;
    }
    registry->AddSocialPlayer(eSocialType::SOCIAL_FACEBOOK, profile, true);
    for (std::size_t i = 0; i < friends.size(); ++i)
        registry->AddSocialPlayer(eSocialType::SOCIAL_FACEBOOK,
                                  cFacebookUtil::GetFriendAtIndex(friends, static_cast<std::int32_t>(i)), false);
    // The avatar refresh comes after the player and the friends are registered, so that it covers
    // them.
    registry->RefreshAllAvatarsForSocialService(eSocialType::SOCIAL_FACEBOOK, false);
}

void cFacebookManager::DoDatabaseLogin() {
    if (!m_UseDatabase) return;
    auto* sync = cVNDatabaseController::GetInstance();
    const auto token = social::Sdk::CurrentAccessToken();
    if (sync && token) sync->RequestLogin(token->UserId, token->TokenString);
}

// Pictures ---------------------------------------------------------------------------------------

void cFacebookManager::GetAvatar(const cSocialPlayerData& identity) {
    // Skips people who already have a real picture or whose fetch is still open. Retries call
    // FetchAvatar directly, because their id is still in m_AvatarFetches and would be refused
    // here.
    if (GetAvatarTexture(identity.ID) || m_AvatarFetches.count(identity.ID)) return;
    FetchAvatar(identity.ID, 0);
}

// Works in two steps: a Graph request for the picture's address, then a download from it. The id
// stays in m_AvatarFetches until the fetch succeeds or is given up, so each final exit has to
// erase it or that person could not be fetched again before a logout.
void cFacebookManager::FetchAvatar(const std::string& facebookID, int attempt) {
    if (!cFacebookUtil::IsGraphID(facebookID)) {
        cFacebookUtil::LogError("Picture not asked for: \"" + facebookID + "\" is no network id");
        return;
    }
    // A fetch under way (or waiting to be retried) is not started again by a second refresh.
    m_AvatarFetches.insert(facebookID);
    engine::Ref<cFacebookManager> self(this);
    const std::string path =
        cFacebookUtil::GetPictureURL(engine::WebRequest::Escape(facebookID), m_AvatarWidth, m_AvatarHeight);
    social::Sdk::API(path, social::HttpMethod::GET, [self, facebookID, attempt](const social::GraphResult& result) {
        cFacebookManager* manager = self.get();
        if (!manager) return;
        // A failed address request is not retried on a timer. Erasing the id lets the next avatar
        // refresh ask again.
        if (!result.Error.empty()) {
            cFacebookUtil::LogError("Picture request error for " + facebookID + ": " + result.Error);
            manager->m_AvatarFetches.erase(facebookID);
            return;
        }
        const auto url = cFacebookUtil::DeserializePictureURLString(result.RawResult);
        if (!url || !IsHttps(*url)) {
            cFacebookUtil::LogError("Picture of " + facebookID + " not fetched: its address is not https");
            manager->m_AvatarFetches.erase(facebookID);
            return;
        }
        auto download = engine::WebRequest::Get(*url);
        download->SetTimeout(kPictureTimeoutSeconds);
        download->SetMaxBytes(static_cast<std::int64_t>(engine::kMaxEncodedPictureBytes));
        // The lambda holds the request, which keeps it alive until the download is finished.
        download->Send([self, download, facebookID, attempt]() mutable {
            std::shared_ptr<engine::Texture> texture;
            if (download->result() == engine::WebRequest::Result::Success) {
                const std::string& body = download->text();
                std::string error;
                texture = engine::DecodeTexture(
                    {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()}, &error);
                if (!texture) cFacebookUtil::LogError("Picture of " + facebookID + " does not decode: " + error);
            } else {
                cFacebookUtil::LogError("Picture of " + facebookID + " not downloaded: " + download->error());
            }
            // The request is released only here because body refers to its text and the decoder
            // has to be done with it first.
            download.reset();
            cFacebookManager* manager = self.get();
            if (!manager) return;
            // Download and decode failures are retried after a delay, starting again from the
            // address request. A failed attempt 0 waits kAvatarRetryDelays[0] and runs as attempt
            // 1, so N delays allow at most N + 1 tries. The id stays in m_AvatarFetches meanwhile.
            if (!texture && attempt < static_cast<int>(std::size(kAvatarRetryDelays))) {
                manager->m_AvatarRetries.push_back(
                    {facebookID, attempt + 1, engine::Time::unscaledTime() + kAvatarRetryDelays[attempt]});
                return;
            }
            manager->m_AvatarFetches.erase(facebookID);
            auto* registry = SocialPlay::Manager();
            // The person is looked up again because a logout may have emptied the registry while
            // the picture was loading.
            auto* person = registry ? registry->GetSocialPlayerWithID(eSocialType::SOCIAL_FACEBOOK, facebookID) : nullptr;
            if (!person) return;
            manager->GetAvatarCallback(std::move(texture), person->GetPlayerData(eSocialType::SOCIAL_FACEBOOK));
        });
    });
}

void cFacebookManager::RetryDueAvatars() {
    if (m_AvatarRetries.empty()) return;
    const float now = engine::Time::unscaledTime();
    // Due entries are moved out before any fetch starts, since a fetch that fails appends to
    // m_AvatarRetries and must not do so while that list is being walked.
    std::vector<AvatarRetry> due;
    std::erase_if(m_AvatarRetries, [&](const AvatarRetry& r) {
        if (r.due > now) return false;
        due.push_back(r);
        return true;
    });
    for (const auto& retry : due) FetchAvatar(retry.facebookID, retry.attempt);
}

void cFacebookManager::GetAvatarCallback(std::shared_ptr<engine::Texture> texture, const cSocialPlayerData& identity) {
    cFacebookUtil::Log("GetAvatarCallback");
    // The picture lives on the person's identity; none, or the 8x8 placeholder, leaves the default.
    auto* registry = SocialPlay::Manager();
    auto* person = registry ? registry->GetSocialPlayerWithID(eSocialType::SOCIAL_FACEBOOK, identity.ID) : nullptr;
    if (cSocialPlayerData* data = person ? person->GetPlayerDataForID(identity.ID) : nullptr)
        data->SetAvatar(std::move(texture));
}

std::shared_ptr<engine::Texture> cFacebookManager::GetAvatarTexture(const std::string& facebookID) const {
    auto* registry = SocialPlay::Manager();
    auto* person = registry ? registry->GetSocialPlayerWithID(eSocialType::SOCIAL_FACEBOOK, facebookID) : nullptr;
    const cSocialPlayerData* data = person ? person->GetPlayerDataForID(facebookID) : nullptr;
    // The default texture counts as no picture; otherwise GetAvatar would take it for a finished
    // fetch and never ask for the real one.
    if (!data || !data->Avatar() || data->Avatar() == registry->GetDefaultTexture()) return nullptr;
    return data->Avatar();
}

// Graph requests ---------------------------------------------------------------------------------

void cFacebookManager::CallCustomAPIRequest(const std::string& path, GraphCallback callback) {
    social::Sdk::API(BuildAPICall(path), social::HttpMethod::GET, std::move(callback));
}

void cFacebookManager::CallLikeRequest(const std::string& objectToLike) {
    CallLikeRequest(objectToLike, Bound(&cFacebookManager::CallLikeRequestCallback));
}

// Posts the like at once when the publish permission is held. Otherwise it stores the object, asks
// for the permission, refreshes the list and calls itself again with the stored object.
void cFacebookManager::CallLikeRequest(const std::string& objectToLike, GraphCallback callback) {
    // Drops an object left from an earlier attempt, so that a later resume cannot pick up the
    // wrong one. On a resume the object has already been read into the argument.
    if (engine::PlayerPrefs::HasKey(kObjectToLikeKey)) engine::PlayerPrefs::DeleteKey(kObjectToLikeKey);
    if (std::find(m_GivenPermissions.begin(), m_GivenPermissions.end(), kPublishPermission) != m_GivenPermissions.end()) {
        // A resume that finds nothing stored arrives with an empty object and ends here without a
        // request.
        if (objectToLike.empty()) return;
        social::Sdk::API(BuildAPICall("/me/og.likes"), social::HttpMethod::POST, std::move(callback),
                         {{"object", objectToLike}});
        return;
    }
    engine::PlayerPrefs::SetString(kObjectToLikeKey, objectToLike);
    engine::Ref<cFacebookManager> self(this);
    social::Sdk::LogInWithPublishPermissions(
        {kPublishPermission}, [self, callback = std::move(callback)](const social::LoginResult& result) mutable {
            cFacebookManager* manager = self.get();
            if (!manager) return;
            // A failed or cancelled permission login is logged and the like's callback is not
            // called. The stored object stays until the next like request.
            if (!result.Error.empty()) {
                cFacebookUtil::LogError("Write Permissions Request Error: " + result.Error);
            } else if (!social::Sdk::IsLoggedIn() || result.Cancelled) {
                cFacebookUtil::LogError("Write Permissions Error: Not logged in");
            } else {
                // The list has to be refreshed before the like is repeated, because the repeat
                // decides by m_GivenPermissions and not by the login result.
                manager->RefreshPermissions([self, callback = std::move(callback)]() mutable {
                    cFacebookManager* m = self.get();
                    if (!m) return;
                    const std::string object = engine::PlayerPrefs::GetString(kObjectToLikeKey, "");
                    m->CallLikeRequest(object, std::move(callback));
                });
            }
        });
}

void cFacebookManager::CallLikeRequestCallback(const social::GraphResult& result) {
    if (!result.Error.empty()) OnFBGraphLikeFailed.Raise();
    else if (result.Cancelled) OnFBGraphLikeCancelled.Raise();
    else OnFBGraphLikeSuccessful.Raise();
}

void cFacebookManager::CallCheckIfObjectLiked(const std::string& objectID, GraphCallback callback) {
    // The id becomes part of the request path, so it is checked and then escaped. A rejected id is
    // logged and the callback is not called.
    if (!cFacebookUtil::IsGraphID(objectID)) {
        cFacebookUtil::LogError("Like check not sent: \"" + objectID + "\" is no network id");
        return;
    }
    social::Sdk::API(BuildAPICall("/me/likes/" + engine::WebRequest::Escape(objectID)), social::HttpMethod::GET,
                     std::move(callback));
}

void cFacebookManager::DeleteAppRequest(const std::string& requestId) {
    if (!cFacebookUtil::IsGraphID(requestId)) {
        cFacebookUtil::LogError("App request not deleted: \"" + requestId + "\" is no network id");
        return;
    }
    // No callback is passed, so the outcome of the deletion is not reported.
    social::Sdk::API(BuildAPICall("/" + engine::WebRequest::Escape(requestId)), social::HttpMethod::DELETE, nullptr);
}

// Names no recipients and sets no limit; the filter is passed to the SDK instead. An empty
// callback is replaced by the one that raises the app request events.
void cFacebookManager::SendAppRequest(const std::string& title, const std::string& message, const std::string& data,
                                      eAppRequestFilter filter, GraphCallback callback) {
    std::vector<std::string> filters;
    switch (filter) {
        case eAppRequestFilter::NONE: break;
        case eAppRequestFilter::APP_USERS_ONLY: filters = {"app_users"}; break;
        case eAppRequestFilter::NON_APP_USERS_ONLY: filters = {"app_non_users"}; break;
        // A value outside the enum, such as one cast from a number, sends nothing.
        default: return;
    }
    SendAppRequest(title, message, {}, filters, data, std::nullopt,
                   callback ? std::move(callback) : Bound(&cFacebookManager::SendAppRequestCallBack));
}

void cFacebookManager::SendAppRequest(const std::string& title, const std::string& message,
                                      const std::vector<std::string>& toPlayers, const std::string& data) {
    SendAppRequest(title, message, toPlayers, data, Bound(&cFacebookManager::SendAppRequestCallBack));
}

void cFacebookManager::SendAppRequest(const std::string& title, const std::string& message,
                                      const std::vector<std::string>& toPlayers, const std::string& data,
                                      GraphCallback callback) {
    SendAppRequest(title, message, toPlayers, {}, data, kMaxAppRequestRecipients, std::move(callback));
}

void cFacebookManager::SendAppRequest(const std::string& title, const std::string& message,
                                      const std::vector<std::string>& to, const std::vector<std::string>& filters,
                                      const std::string& data, std::optional<int> maxRecipients,
                                      GraphCallback callback) {
    // The request is not kept for later: a player who is not logged in gets a login, and the
    // caller has to send again afterwards.
    if (!IsLoggedIn()) {
        CallFBLogin();
        return;
    }
    std::vector<std::string> recipients = to;
    // Surplus recipients are cut from the end, so the first ones in the list are kept: with a
    // limit of 2, a, b, c becomes a, b. Without a limit the list goes through whole.
    if (maxRecipients && recipients.size() > static_cast<std::size_t>(*maxRecipients))
        recipients.resize(static_cast<std::size_t>(*maxRecipients));
    social::Sdk::AppRequest(message, recipients, filters, data, maxRecipients, title, std::move(callback));
}

void cFacebookManager::SendAppRequestCallBack(const social::GraphResult& result) {
    if (result.Error.empty()) OnAppRequestSent.Raise();
    else OnAppRequestCancelled.Raise();
}

// Storing the current id makes the next login with this account count as no conflict. The accepted
// state lasts until another account check or choice replaces it.
void cFacebookManager::PlayerConflict_Continue() {
    SetLastKnownFBUserID();
    OnFBConflictContinue.Raise();
    m_FBConflictState = Conflict::STATE_ACCEPT_REMOTE_CONFLICT;
}

// Logging out does not touch the conflict state, so the cancelled state is set afterwards and is
// in place when OnFBConflictCancel is raised. The stored id is kept, so logging in with the other
// account again raises the conflict again.
void cFacebookManager::PlayerConflict_Cancel() {
    CallFBLogout();
    m_FBConflictState = Conflict::STATE_CANCELED_CONFLICT;
    OnFBConflictCancel.Raise();
}

// This and the three queries below answer false while conflict tracking is off, whatever state was
// left behind.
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

// True means that the sharing component took the call, not that a story was posted: an unknown
// story ID is ignored there and still gives true. The SDK's result arrives in ShareStoryCallback.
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

// Joins the permissions with commas, so "a" and "b" give "a,b"; an empty list gives an empty
// string.
std::string cFacebookManager::BuildPermissionRequestString() const {
    std::string joined;
    for (const auto& permission : m_BasicPermissions) joined += (joined.empty() ? "" : ",") + permission;
    return joined;
}

// The path has to start with "/", because nothing is put between it and the version: "/me" with
// version "v1" becomes "/v1/me".
std::string cFacebookManager::BuildAPICall(const std::string& path) const {
    return m_ForceGraphVersion.empty() ? path : "/" + m_ForceGraphVersion + path;
}

// Asks for the player and the friends in one request, which is why MeAndFriendsCallback parses the
// same answer twice. With m_MaxNumFriends at 50 the path contains "friends.limit(50)".
std::string cFacebookManager::MeAndFriendsPath() const {
    return BuildAPICall("/me?fields=id,first_name,last_name,picture,friends.limit(" + std::to_string(m_MaxNumFriends) +
                        ").fields(id,first_name,last_name,picture,installed)");
}
