/*
 * Keeps the player's best score and those of friends in step with a cloud database, using a state
 * machine driven by Update. Public requests set m_State, or a held flag when another request is
 * under way. Update then starts the matching routine, which marks itself as requested, waits for
 * the answer and goes back to STATE_NONE, where held work is picked up. Login has to come first,
 * since its answer supplies the cookie that the friends and upload calls send. Uploads also need
 * m_bSafeToUploadData, which is set once the player's data has been read.
 */
#include "modules/Sync/DB/cVNDatabaseController.h"

#include <chrono>
#include <limits>
#include <optional>
#include <utility>

#include "framework/RemoteData/cRemoteData.h"
#include "framework/Runtime/KelvaneManager.h"
#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Social/cFacebookManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"
#include "platform/social/SocialSdk.h"

namespace Varnel::Sync {
namespace {

using Kelvane::SocialPlay::eSocialType;
using Kelvane::SocialPlay::SocialPlay;
using Kelvane::SocialPlay::SocialPlayer;
using State = cVNDatabaseController::eState;
using Document = cVNDatabaseController::Document;

// The instance pointer and the events are static and outlive the component, so a reset has to
// clear them explicitly.
const bool g_reset = engine::StaticReset::Register([] {
    cVNDatabaseController::m_Instance = nullptr;
    cVNDatabaseController::OnDatabaseUploadScore.Clear();
    cVNDatabaseController::OnDownloadedFriendData.Clear();
    cVNDatabaseController::OnDownloadedDataError.Clear();
});

// A score's rank when it comes from the database rather than a board.
constexpr std::int32_t kNoRank = -1;
constexpr std::int32_t kNoAdditionalData = 0;

// Clamps instead of casting, since a plain cast would change the value: 3000000000 becomes
// 2147483647 and not a negative number.
std::int32_t Saturate32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Queries carry the token and the cache buster; logs keep only what is before them.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

// An integer member; absent, or of another type (then with a warning), gives nothing.
std::optional<std::int64_t> IntegerMember(const Document& document, const std::string& key, const char* answer) {
    const auto it = document.find(key);
    if (it == document.end()) return std::nullopt;
    // The unsigned case is tested first because the JSON library's is_number_integer also accepts
    // unsigned numbers. A value such as 9223372036854775808 would turn negative as int64, so it is
    // capped at 9223372036854775807.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(value);
    }
    // A number written as 12.0 is parsed as floating point, so it falls through to the warning.
    if (it->is_number_integer()) return it->get<std::int64_t>();
    engine::Log::Warning("Sync: member \"" + key + "\" of the " + answer + " is not an integer; ignored");
    return std::nullopt;
}

// An empty string counts as present and is returned; a JSON null is of another type and gives
// nothing, with a warning.
std::optional<std::string> TextMember(const Document& document, const std::string& key, const char* answer) {
    const auto it = document.find(key);
    if (it == document.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    engine::Log::Warning("Sync: member \"" + key + "\" of the " + answer + " is not text; ignored");
    return std::nullopt;
}

// Valid JSON that is an array or a bare number is refused too, because callers look members up by
// key.
std::optional<Document> ReadObject(const std::string& text) {
    auto parsed = Kelvane::RemoteData::cRemoteData::ParseBoundedJson(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

// The result may be null, so the callers below test it before use.
cFacebookManager* Network() { return Main::FacebookManager.get(); }

bool ConflictAcceptsRemoteData() {
    const cFacebookManager* network = Network();
    return network && network->ShouldConflictAcceptRemoteData();
}

}  // namespace

void cVNDatabaseController::Awake() {
    // A second controller asks for its own object to be destroyed. Start and Update compare
    // against m_Instance as well, so a duplicate that still receives those calls stays idle.
    if (m_Instance && m_Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    m_Instance = this;
    engine::DontDestroyOnLoad(gameObject());

    const auto& settings = Kelvane::Base::Runtime::KelvaneManager::Settings();
    if (const auto it = settings.find(kLoginServerSetting); it != settings.end() && !it->second.empty())
        m_DatabaseLoginServer = it->second;
    if (const auto it = settings.find(kDataServerSetting); it != settings.end() && !it->second.empty())
        m_DatabaseDataServer = it->second;
    // An address saved in PlayerPrefs wins over the setting, and the setting wins over the
    // built-in default. HasKey decides, so even an empty saved address is used, whereas an empty
    // setting is skipped above.
    m_DatabaseLoginURL = engine::PlayerPrefs::HasKey(m_DatabaseLoginKey)
                             ? engine::PlayerPrefs::GetString(m_DatabaseLoginKey)
                             : m_DatabaseLoginServer;
    m_DatabaseDataURL = engine::PlayerPrefs::HasKey(m_DatabaseDataKey) ? engine::PlayerPrefs::GetString(m_DatabaseDataKey)
                                                                        : m_DatabaseDataServer;
}

void cVNDatabaseController::Start() {
    if (m_Instance.get() != this) return;
    m_Reachability =
        Kelvane::Base::Runtime::KelvaneManager::PolledReachabilityChanged.Connect([](engine::NetworkReachability, bool) {});
}

void cVNDatabaseController::OnDestroy() {
    m_Reachability.Reset();
    if (m_Request) m_Request->Abort();
    if (m_Instance.get() == this) m_Instance = nullptr;
}

void cVNDatabaseController::OnApplicationPause(bool paused) {
    // This applies on resume only, and RequestMyData drops the call unless the sync is idle and
    // logged in.
    if (!paused && m_ReRequestMyDataOnAppResume) RequestMyData();
}

void cVNDatabaseController::Update() {
    if (m_Instance.get() != this) return;
    const float frameTime = engine::Time::deltaTime();
    switch (m_State) {
        case State::STATE_NONE:
            // The refresh timer advances only while the sync is idle and logged in, so time spent
            // on requests does not count towards the next refresh.
            if (m_IsLoggedIn) m_Timer += frameTime;
            StartHeldRequest();
            break;
        case State::STATE_LOGIN_REQUEST:
        case State::STATE_RE_GET_MY_DATA:
            m_Timer = 0.0f;
            // Uploads stay blocked until this read succeeds, so a local best cannot overwrite a
            // stored one that has not been seen yet.
            m_bSafeToUploadData = false;
            // The comparison is evaluated before the call, so the routine receives the right flag
            // although it changes m_State itself.
            StartRoutine(MyDataRoutine(m_State == State::STATE_LOGIN_REQUEST));
            break;
        case State::STATE_GET_FRIENDS_DATA:
            StartRoutine(FriendsRoutine());
            break;
        case State::STATE_UPLOAD_MY_DATA:
            // The upload waits until requests have been quiet for the whole delay, because
            // RequestDataUpload sets the timer back to zero. With a delay of 5 seconds, requests
            // at 0 and 3 seconds lead to one upload at about 8 seconds.
            if (m_DelayTimer >= m_DelayForUpload) {
                if (m_bSafeToUploadData) {
                    StartRoutine(UploadRoutine());
                } else {
                    engine::Log::Info("Sync: upload dropped, the player's data has not been read since it was asked for");
                    m_State = State::STATE_NONE;
                }
                m_DelayTimer = 0.0f;
            } else {
                m_DelayTimer += frameTime;
            }
            break;
        // The running routine is what leaves these states, so there is nothing to do here.
        case State::STATE_GET_MY_DATA_REQUESTED:
        case State::STATE_GET_FRIENDS_DATA_REQUESTED:
        case State::STATE_UPLOAD_MY_DATA_REQUESTED:
            break;
    }
}

// A held refresh goes before a held upload, and the upload flag stays set until the sync is idle
// again. The upload then waits its full delay from this point.
void cVNDatabaseController::StartHeldRequest() {
    if (m_RefreshHeld) {
        m_RefreshHeld = false;
        m_State = State::STATE_GET_FRIENDS_DATA;
    } else if (m_UploadHeld) {
        m_UploadHeld = false;
        m_State = State::STATE_UPLOAD_MY_DATA;
        m_DelayTimer = 0.0f;
    }
}

void cVNDatabaseController::RequestLogin(const std::string& userId, const std::string& accessToken) {
    // Needs a signed-in Facebook session, and does nothing if the database login is already done.
    if (!cFacebookManager::IsLoggedIn() || m_IsLoggedIn) return;
    // A newer login replaces whatever was under way for the earlier one.
    AbandonRequests();
    m_UserId = userId;
    m_accessToken = accessToken;
    m_FacebookAppId = social::Sdk::AppId();
    m_State = State::STATE_LOGIN_REQUEST;
}

void cVNDatabaseController::RequestLogout() {
    AbandonRequests();
    ForgetSession();
}

void cVNDatabaseController::AbandonRequests() {
    // Routines are stopped before the request is aborted, so that none of them resumes and takes
    // the abort for a failed answer. The held flags go too, because they belong to the abandoned
    // session.
    StopAllRoutines();
    if (m_Request) m_Request->Abort();
    m_Request.reset();
    m_UploadHeld = m_RefreshHeld = false;
}

void cVNDatabaseController::ForgetSession() {
    m_IsLoggedIn = false;
    m_HasReceivedFreindDataAtLeastOnce = false;
    m_SessionCookie.clear();
    m_ServerTime = 0;
    m_State = State::STATE_NONE;
}

// If another request is under way this call is dropped, unlike uploads and refreshes, which are
// held.
void cVNDatabaseController::RequestMyData() {
    if (m_State == State::STATE_NONE && cFacebookManager::IsLoggedIn() && m_IsLoggedIn)
        m_State = State::STATE_RE_GET_MY_DATA;
}

void cVNDatabaseController::RequestDataUpload() {
    if (!m_IsLoggedIn) return;
    // Asking again while an upload is still waiting restarts its delay instead of queueing a
    // second one.
    if (m_State == State::STATE_NONE || m_State == State::STATE_UPLOAD_MY_DATA) {
        m_State = State::STATE_UPLOAD_MY_DATA;
        m_DelayTimer = 0.0f;
    } else {
        m_UploadHeld = true;
    }
}

void cVNDatabaseController::RefreshDataRequest(bool force) {
    if (!m_IsLoggedIn) return;
    // Forcing adds a whole period, so the test below passes: with a period of 60 and a timer at 5,
    // the timer reads 65.
    if (force) m_Timer += static_cast<float>(m_TimeBetweenRefreshes);
    if (m_Timer < static_cast<float>(m_TimeBetweenRefreshes)) return;
    m_Timer = 0.0f;
    if (m_State == State::STATE_NONE) m_State = State::STATE_GET_FRIENDS_DATA;
    else if (m_State != State::STATE_GET_FRIENDS_DATA) m_RefreshHeld = true;
}

// The test is a range over the numeric values of eState, so reordering the states or inserting one
// between these two changes the result.
bool cVNDatabaseController::IsBusy() const {
    const auto state = static_cast<std::int32_t>(m_State);
    return state >= static_cast<std::int32_t>(State::STATE_LOGIN_REQUEST) &&
           state <= static_cast<std::int32_t>(State::STATE_GET_FRIENDS_DATA_REQUESTED);
}

void cVNDatabaseController::SetLoginURL(const std::string& address) {
    m_DatabaseLoginURL = address;
    engine::PlayerPrefs::SetString(m_DatabaseLoginKey, address);
}

void cVNDatabaseController::SetDataURL(const std::string& address) {
    m_DatabaseDataURL = address;
    engine::PlayerPrefs::SetString(m_DatabaseDataKey, address);
}

std::int32_t cVNDatabaseController::GetDeviceTimeSeconds() {
    const std::int64_t ms = engine::Clock::UtcNow().time_since_epoch().count();
    // Rounds to the nearest second, with halves away from zero: 1499 gives 1, 1500 gives 2 and
    // -1500 gives -2. Negative values are handled separately because integer division truncates
    // towards zero.
    const std::int64_t seconds = ms >= 0 ? (ms + 500) / 1000 : -((-ms + 500) / 1000);
    return Saturate32(seconds);
}

// An empty result means there is nothing to upload, and UploadRoutine stops on it.
std::string cVNDatabaseController::BuildJsonForSync() const {
    const auto* registry = SocialPlay::Manager();
    // Without a local player there is no best to write, and writing none would lower the stored one.
    if (!registry || !registry->Me()) return {};
    Document document = Document::object();
    document["timestamp"] = GetDeviceTimeSeconds();
    document[m_HighScoreKey] = registry->Me()->GetHighscore(kBoardName);
    // The check for an empty or non-object document comes after the listeners have run, just
    // before the text is made.
    OnDatabaseUploadScore.Raise(document);
    if (!document.is_object() || document.empty()) return {};
    // Invalid UTF-8 is replaced by a substitute character; the library's default would throw
    // instead.
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// For the ids 12 and 34 with staleUpdates the body is {"keys":["12","34"],
// "stale":"update_after"}. Each id is written by the JSON library, so quotes and backslashes
// inside it are escaped.
std::string cVNDatabaseController::BuildFriendsBody(const std::vector<std::string>& ids, bool staleUpdates) {
    std::string body = "{\"keys\":[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) body += ',';
        body += Document(ids[i]).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    body += ']';
    if (staleUpdates) body += ", \"stale\":\"update_after\"";
    body += '}';
    return body;
}

std::string cVNDatabaseController::BuildUrl(const std::string& address) const {
    if (!m_AddRandomSeedToAvoidCache) return address;
    // An address that already has a query, as the login address does, gets the number appended
    // with &, any other with ?.
    const char* separator = address.find('?') != std::string::npos ? "&n_c=" : "?n_c=";
    return address + separator + std::to_string(engine::Random::Range(10000000, 999999999));
}

// m_Request lets a logout or the destruction of the component abort the call. The routine holds
// its own shared pointer, so it can still read the answer after m_Request is reset.
std::shared_ptr<engine::WebRequest> cVNDatabaseController::Track(std::shared_ptr<engine::WebRequest> request) {
    request->SetTimeout(m_RequestTimeoutSeconds);
    request->SetMaxBytes(m_MaxAnswerBytes);
    m_Request = request;
    return request;
}

bool cVNDatabaseController::Succeeded(const engine::WebRequest& request, const char* what) {
    if (request.result() == engine::WebRequest::Result::Success) return true;
    engine::Log::Warning(std::string("Sync: the ") + what + " request to " + WithoutQuery(request.url()) +
                         " failed: " + request.error());
    return false;
}

engine::Routine cVNDatabaseController::MyDataRoutine(bool login) {
    // The state has to change before the first wait, or the next Update would start this routine
    // again.
    m_State = State::STATE_GET_MY_DATA_REQUESTED;
    const std::string address = "https://" + m_DatabaseLoginURL + "?access_token=" + engine::WebRequest::Escape(m_accessToken) +
                                "&fid=" + engine::WebRequest::Escape(m_UserId) + "&app_id=" + engine::WebRequest::Escape(m_FacebookAppId);
    const auto request = Track(engine::WebRequest::Get(BuildUrl(address)));
    co_await request->Send();
    m_Request.reset();
    // After a failed login m_IsLoggedIn is still false, so RequestLogin can be tried again. The
    // upload flag stays false too.
    if (!Succeeded(*request, login ? "login" : "player data")) {
        m_State = State::STATE_NONE;
        OnDownloadedDataError.Raise();
        co_return;
    }

    auto answer = ReadObject(request->text());
    if (!answer) {
        engine::Log::Warning("Sync: the login service's answer is not a JSON object");
        // An unreadable answer to a login clears the session, while the same during a refresh
        // leaves the player logged in.
        if (login) ForgetSession();
        else m_State = State::STATE_NONE;
        co_return;
    }
    m_MyData = std::move(*answer);

    if (login) {
        m_IsLoggedIn = true;
        // The player's choice on an account conflict decides whose best is kept.
        bool waited = false;
        // The network is fetched anew on each pass, since it may disappear while the player is
        // deciding.
        while (Network() && Network()->IsWaitingForConflictResolution()) {
            waited = true;
            co_await engine::NextFrame{};
        }
        if (waited) {
            // After the choice the routine lets two more seconds of frame time go by before it
            // checks whether the player is still signed in.
            float waitedFor = 0.0f;
            while (waitedFor < 2.0f) {
                co_await engine::NextFrame{};
                waitedFor += engine::Time::deltaTime();
            }
            if (!cFacebookManager::IsLoggedIn()) {
                engine::Log::Info("Signed out of FB as a result of a conflict");
                OnDownloadedDataError.Raise();
                co_await engine::NextFrame{};
            }
        }
        if (auto cookie = TextMember(m_MyData, "db_cookie", "login answer")) m_SessionCookie = std::move(*cookie);
        if (const auto serverTime = IntegerMember(m_MyData, "server_time", "login answer")) {
            m_ServerTime = Saturate32(*serverTime);
            // The difference is server time minus device time, so it is positive when the device
            // clock is behind: server 1000 and device 990 give 10.
            m_ServerTimeDiff = Saturate32(*serverTime - GetDeviceTimeSeconds());
        }
        // The service's first-login marker ("first_time_login") is left unread: queueing the login
        // reward below would clear it again at once, so it can have no effect.
    }

    // The stored best is forced onto the local player only if the conflict choice accepts remote
    // data; otherwise the local best stays as it is. This also runs on a refresh, not just at
    // login.
    if (const auto best = IntegerMember(m_MyData, m_HighScoreKey, "login answer"); best && ConflictAcceptsRemoteData()) {
        if (const auto* registry = SocialPlay::Manager(); registry && registry->Me())
            registry->Me()->ForceHighScoreUpdate(Saturate32(*best), kBoardName, kNoAdditionalData, kNoRank);
    }
    if (cFacebookManager* network = Network()) network->ProcessLoginRewards();

    m_State = State::STATE_NONE;
    if (login && m_IsLoggedIn) {
        // Friends are read right after a login rather than a refresh period later.
        m_Timer += static_cast<float>(m_TimeBetweenRefreshes);
        if (m_Timer >= static_cast<float>(m_TimeBetweenRefreshes)) {
            m_Timer = 0.0f;
            m_State = State::STATE_GET_FRIENDS_DATA;
        }
    }
    // The early exits above do not reach this line, so after a failed read Update drops uploads
    // until a later read succeeds.
    m_bSafeToUploadData = true;
}

engine::Routine cVNDatabaseController::FriendsRoutine() {
    m_State = State::STATE_GET_FRIENDS_DATA_REQUESTED;
    if (!SocialPlay::Manager()) {
        m_State = State::STATE_NONE;
        OnDownloadedDataError.Raise();
        co_return;
    }
    const auto ids = SocialPlay::Manager()->GetSocialPlayerIds(eSocialType::SOCIAL_FACEBOOK, false);
    // Without friend ids no request is sent and the received flag stays unchanged, but
    // OnDownloadedFriendData is still raised below.
    if (!ids.empty()) {
        const auto request = Track(engine::WebRequest::Post(
            BuildUrl("https://" + m_DatabaseDataURL + "/" + m_DatabaseSchemaName + m_GetFriendsDataCall),
            BuildFriendsBody(ids, m_UseStaleUpdates), "application/json"));
        request->SetRequestHeader("cookie", m_SessionCookie);
        co_await request->Send();
        m_Request.reset();
        // The registry is fetched again because it may have gone while the request was under way.
        const auto* registry = SocialPlay::Manager();
        if (!Succeeded(*request, "friends' data") || !registry) {
            m_State = State::STATE_NONE;
            OnDownloadedDataError.Raise();
            co_return;
        }
        const auto answer = ReadObject(request->text());
        const auto rows = answer ? answer->find("rows") : Document::const_iterator{};
        // The missing answer is tested first, so the placeholder iterator from the line above is
        // never compared.
        if (!answer || rows == answer->end() || !rows->is_array()) {
            engine::Log::Warning("Sync: the friends' answer holds no list of rows");
        } else {
            for (const auto& row : *rows) {
                // A bad row is skipped on its own and the remaining rows are still applied.
                if (!row.is_object()) continue;
                const auto id = TextMember(row, "id", "friends' answer");
                const auto doc = row.find("doc");
                if (!id || id->empty() || doc == row.end() || !doc->is_object()) continue;
                SocialPlayer* player = registry->GetSocialPlayerWithID(*id, false);
                if (!player) continue;
                const auto best = IntegerMember(*doc, m_HighScoreKey, "friend's document");
                if (!best) continue;
                // For the local player the stored score is forced only when remote data is
                // accepted. Friends, and the local player otherwise, go through SetHighscore.
                if (player == registry->Me() && ConflictAcceptsRemoteData())
                    player->ForceHighScoreUpdate(Saturate32(*best), kBoardName, kNoAdditionalData, kNoRank);
                else
                    player->SetHighscore(Saturate32(*best), kBoardName, kNoAdditionalData, kNoRank);
            }
        }
        m_HasReceivedFreindDataAtLeastOnce = true;
    }
    OnDownloadedFriendData.Raise();
    // The conflict state is reset after the scores are applied, because the loop above still asks
    // it whether remote data is accepted.
    if (cFacebookManager* network = Network()) network->ResetConflictState();
    m_State = State::STATE_NONE;
}

engine::Routine cVNDatabaseController::UploadRoutine() {
    m_State = State::STATE_UPLOAD_MY_DATA_REQUESTED;
    const std::string text = BuildJsonForSync();
    // Without a user id the address would name no document, so nothing is sent.
    if (text.empty() || m_UserId.empty()) {
        m_State = State::STATE_NONE;
        co_return;
    }
    const auto request =
        Track(engine::WebRequest::Post(BuildUrl("https://" + m_DatabaseDataURL + "/" + m_DatabaseSchemaName +
                                                "/_design/main/_update/" + m_PutDocName + "/" + engine::WebRequest::Escape(m_UserId)),
                                       text, "application/json"));
    request->SetRequestHeader("cookie", m_SessionCookie);
    co_await request->Send();
    m_Request.reset();
    // A failed upload is logged without raising an event or being queued again; the next
    // RequestDataUpload sends the then current best.
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Log::Warning("Error in request: " + request->error());
    } else if (!request->text().empty()) {
        if (const auto answer = ReadObject(request->text())) {
            if (const auto serverTime = IntegerMember(*answer, "timestamp", "upload answer"))
                m_ServerTimeDiff = Saturate32(*serverTime - GetDeviceTimeSeconds());
        }
    }
    m_State = State::STATE_NONE;
}

}  // namespace Varnel::Sync
