// The cloud score sync: logs in to the scores login service with the social network's token, reads
// the friends' stored bests from the document database and writes the local player's document
// through the database's update handler. A request state machine stepped each frame; each request
// is a routine over the engine's web requests, so nothing blocks the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class WebRequest;
}

namespace Varnel::Sync {

class cVNDatabaseController : public engine::Component {
public:
    enum class eState : std::int32_t {
        STATE_NONE = 0,
        STATE_LOGIN_REQUEST = 1,
        STATE_RE_GET_MY_DATA = 2,
        STATE_GET_MY_DATA_REQUESTED = 3,
        STATE_GET_FRIENDS_DATA = 4,
        STATE_GET_FRIENDS_DATA_REQUESTED = 5,
        STATE_UPLOAD_MY_DATA = 6,
        STATE_UPLOAD_MY_DATA_REQUESTED = 7,
    };
    // A document as members in order (the upload document, the login answer).
    using Document = nlohmann::ordered_json;

    // Raised with the upload document before it is written; handlers may add members.
    static inline engine::Event<Document&> OnDatabaseUploadScore;
    static inline engine::Event<> OnDownloadedFriendData;
    static inline engine::Event<> OnDownloadedDataError;
    static inline engine::Ref<cVNDatabaseController> m_Instance;

    // Build settings naming the default addresses (host and path, no scheme).
    static constexpr const char* kLoginServerSetting = "sync.loginServer";
    static constexpr const char* kDataServerSetting = "sync.dataServer";
    // The board whose all-time best is synced.
    static constexpr const char* kBoardName = "Main";

    eState m_State = eState::STATE_NONE;
    bool m_IsLoggedIn = false;
    std::string m_DatabaseLoginServer = "login.runningback.invalid/v2/login.php";
    std::string m_DatabaseDataServer = "scores.runningback.invalid";
    std::string m_DatabaseSchemaName = "tessilrunningback_scores";
    std::string m_GetFriendsDataCall = "/_all_docs?include_docs=true";
    std::string m_PutDocName = "putdoc";
    bool m_UseStaleUpdates = true;
    std::string m_DatabaseLoginKey = "PREFS_DBACCESS";
    std::string m_DatabaseDataKey = "PREFS_DBLOGIN";
    std::string m_DatabaseLoginURL, m_DatabaseDataURL;
    bool m_AddRandomSeedToAvoidCache = true;
    std::int32_t m_TimeBetweenRefreshes = 300;
    float m_Timer = 0.0f;
    bool m_HasReceivedFreindDataAtLeastOnce = false;
    float m_DelayForUpload = 1.0f;
    float m_DelayTimer = 0.0f;
    bool m_ReRequestMyDataOnAppResume = true;
    std::string m_HighScoreKey = "highscore";
    std::string m_UserId, m_accessToken, m_FacebookAppId;
    std::string m_SessionCookie;
    std::int32_t m_ServerTime = 0;
    std::int32_t m_ServerTimeDiff = 0;
    Document m_MyData = Document::object();
    bool m_bSafeToUploadData = false;
    // Whole-request limit of every sync request, in seconds; a silent peer then counts as failed.
    int m_RequestTimeoutSeconds = 30;
    // Largest answer accepted, in bytes.
    std::int64_t m_MaxAnswerBytes = 1024 * 1024;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    static cVNDatabaseController* GetInstance() { return m_Instance.get(); }

    // Starts a login when the social network reports one and the sync is not logged in yet.
    void RequestLogin(const std::string& userId, const std::string& accessToken);
    // Forgets the session; a request in flight is abandoned.
    void RequestLogout();
    // Re-reads the player's data when idle and logged in.
    void RequestMyData();
    // Asks for an upload m_DelayForUpload seconds from now. While another request is pending or in
    // flight it is kept aside and started once the sync is idle again.
    void RequestDataUpload();
    // Counts towards a friends' refresh (at once when forced); held aside like an upload when busy.
    void RefreshDataRequest(bool force);
    // A login or read is pending or in flight (uploads do not count).
    bool IsBusy() const;
    eState State() const { return m_State; }
    void SetSafeToUploadData(bool state) { m_bSafeToUploadData = state; }
    // Use the address from now on and keep it in the preferences.
    void SetLoginURL(const std::string& address);
    void SetDataURL(const std::string& address);
    const std::string& GetHighscoreDataKey() const { return m_HighScoreKey; }
    // The upload document's JSON text: device seconds, the local best, then the handlers' members.
    std::string BuildJsonForSync() const;
    // Device UTC seconds, rounded, saturated to 32 bits.
    static std::int32_t GetDeviceTimeSeconds();

    // The friends' request body for these ids: compact, with one blank before the stale member.
    static std::string BuildFriendsBody(const std::vector<std::string>& ids, bool staleUpdates);
    // Adds the cache buster to an address when that is wanted.
    std::string BuildUrl(const std::string& address) const;

private:
    engine::Routine MyDataRoutine(bool login);
    engine::Routine FriendsRoutine();
    engine::Routine UploadRoutine();
    // A request with the sync's limits, kept as the one in flight.
    std::shared_ptr<engine::WebRequest> Track(std::shared_ptr<engine::WebRequest> request);
    // True when the request succeeded; else logs the failure, with the address without its query.
    static bool Succeeded(const engine::WebRequest& request, const char* what);
    // Starts a request kept aside while another was under way.
    void StartHeldRequest();
    // Stops the routine and the web request in flight, and forgets the requests kept aside.
    void AbandonRequests();
    void ForgetSession();

    std::shared_ptr<engine::WebRequest> m_Request;
    bool m_UploadHeld = false;
    bool m_RefreshHeld = false;
    engine::Subscription m_Reachability;
};

}  // namespace Varnel::Sync
