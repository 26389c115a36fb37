// The cloud score sync against its real peer (a document database behind a login service and an
// HTTPS front): the friends' read right after a login, bests that only rise, the local best forced
// only after an accepted account conflict, ids that need escaping, the delayed upload read back,
// failures and the time-out, and an upload asked for during a read.
#include "modules/Sync/DB/cVNDatabaseController.h"

#include <unistd.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/IService.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Social/cFacebookManager.h"
#include "modules/Social/cSocialPlayerManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/World.h"
#include "platform/social/SocialSdk.h"
#include "tests/framework/SocialPlay/QuietService.h"
#include "tests/modules/Sync/SyncPeer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Kelvane::SocialPlay;
using Varnel::Sync::cVNDatabaseController;
using State = cVNDatabaseController::eState;
using Conflict = cFacebookManager::eFacebookConflictState;
using nlohmann::json;

// These tests run the real controller over real HTTPS against a separate peer process. The fixture
// points the address preferences and the extra CA at the peer, then creates the player registry,
// the social manager and finally the controller, which picks the addresses up. A test sets local
// scores and stored documents, logs in, and steps frames until the controller's state shows that a
// request has ended. It then compares three views: the local players, the requests the front
// recorded and the documents in the database.
constexpr const char* kBoard = "Main";

// The raw pointers own nothing; they refer to components that SetUp creates. Members are destroyed
// in reverse order, so the subscriptions that count into this fixture end first, and the peer,
// declared first, is stopped last.
struct SyncTest : ::testing::Test {
    sync_testing::SyncPeer peer;
    testing_support::TempDir data;
    testing_support::LogCapture log;
    engine::World world;
    testing_support::QuietService network{"Facebook"};
    Varnel::VNSocial::cSocialPlayerManager* registry = nullptr;
    cFacebookManager* facebook = nullptr;
    cVNDatabaseController* sync = nullptr;
    int errors = 0, friendsRead = 0;
    engine::Subscription onError, onFriends;

    void SetUp() override {
        engine::Files::SetPersistentDataPath(data.path());
        // The front's certificate comes from a throwaway CA, so HTTPS requests to it need that CA
        // added before the first login.
        engine::WebRequest::SetExtraCaFile(peer.caFile().string());
        engine::PlayerPrefs::SetString("PREFS_DBACCESS", peer.loginAddress());
        engine::PlayerPrefs::SetString("PREFS_DBLOGIN", peer.host());
        onError = cVNDatabaseController::OnDownloadedDataError.Connect([this] { ++errors; });
        onFriends = cVNDatabaseController::OnDownloadedFriendData.Connect([this] { ++friendsRead; });
        SocialPlay::SetService(eSocialType::SOCIAL_FACEBOOK, &network);

        auto& registryObject = engine::GameObject::Create("SocialPlayerManager");
        // Kept inactive until the leaderboard mode is set, so the registry wakes up already
        // knowing the board the tests score on.
        registryObject.SetActive(false);
        registry = &registryObject.AddComponent<Varnel::VNSocial::cSocialPlayerManager>();
        registry->m_LeaderboardModes = {cLeaderboardModes{kBoard}};
        registryObject.SetActive(true);
        // The social network's manager is only asked about the login and its conflicts here, so it
        // stays asleep (no SDK start, no graph requests).
        auto& facebookObject = engine::GameObject::Create("FacebookManager");
        facebookObject.SetActive(false);
        facebook = &facebookObject.AddComponent<cFacebookManager>();
        // Assigned by hand, since the sleeping manager does no start-up work here. Tests set the
        // conflict state on this same object.
        Main::FacebookManager = facebook;
        sync = &engine::GameObject::Create("Sync").AddComponent<cVNDatabaseController>();
        Frame();
    }
    // The CA file was set through a static call, so it would outlive this fixture and reach later
    // tests if it were not reset.
    void TearDown() override { engine::WebRequest::SetExtraCaFile(""); }

    // Advances the game by 1/60 s but waits only about 2 ms of real time, which gives the peer
    // process a chance to answer. Game time can therefore run up to about eight times faster than
    // the clock.
    void Frame() {
        world.Step(1 / 60.f);
        usleep(2000);
    }
    // Tests the condition before each frame, so nothing is stepped when it already holds, and once
    // more at the end for the result; the condition must bear repeated calls. The default of 5000
    // frames is about 83 s of game time and at least 10 s of real time.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 5000) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        return done();
    }
    // Returns at once if nothing has been asked for yet, so call it only after a request has
    // changed the state. An upload waiting out its delay is not idle and is waited for too.
    bool StepUntilIdle() { return StepUntil([&] { return sync->State() == State::STATE_NONE; }); }

    SocialPlayer& Me(const std::string& id, int best) {
        registry->Me()->AddSocialAccount(eSocialType::SOCIAL_FACEBOOK, id, "Me", "Player");
        registry->Me()->SetHighscore(best, kBoard, 0, -1);
        return *registry->Me();
    }
    // A best of 0 records no score at all, which gives a friend whose score can only come from the
    // database.
    SocialPlayer& Friend(const std::string& id, int best) {
        SocialPlayer& player = registry->AddPlayer();
        player.AddSocialAccount(eSocialType::SOCIAL_FACEBOOK, id, "Friend", id);
        if (best > 0) player.SetHighscore(best, kBoard, 0, -1);
        return player;
    }
    // Logs in to the social network as `id` (token "token-" + id, which the login service expects)
    // and then to the sync; steps until the friends' read after it has ended.
    void LogIn(const std::string& id) {
        // The SDK must hold the same id and token that the sync is then given.
        social::Sdk::Configure(social::AccessToken{id, "token-" + id, {"public_profile"}}, true,
                               social::Sdk::LoginAnswer::Accept);
        sync->RequestLogin(id, "token-" + id);
        ASSERT_EQ(sync->State(), State::STATE_LOGIN_REQUEST);
        Frame();
        // An error ends this wait too, so a failed login does not step through the whole frame
        // limit. A failed ASSERT here leaves only this helper, not the calling test, which goes on
        // to its own checks.
        ASSERT_TRUE(StepUntil([&] { return sync->m_HasReceivedFreindDataAtLeastOnce || errors > 0; }));
        ASSERT_TRUE(StepUntilIdle());
    }
    // Matches any part of the URL, so a path can be given with the beginning of its query. The
    // result keeps the order in which the requests arrived.
    std::vector<json> RequestsTo(const std::string& path) const {
        std::vector<json> found;
        for (const json& r : peer.Requests())
            if (r["url"].get<std::string>().find(path) != std::string::npos) found.push_back(r);
        return found;
    }
    static int Best(const SocialPlayer& player) { return player.GetHighscore(kBoard); }
};

TEST_F(SyncTest, ALoginReadsTheFriendsAtOnceAndTheirBestsOnlyRise) {
    // Each player covers one case: f1 rises from nothing to 500, f2 keeps 50 against a stored 10,
    // f3 has no document, and the local player keeps 100 against a stored 60.
    SocialPlayer& me = Me("me", 100);
    SocialPlayer& higher = Friend("f1", 0);
    SocialPlayer& lower = Friend("f2", 50);
    SocialPlayer& absent = Friend("f3", 20);
    peer.PutDocument("me", {{"highscore", 60}});
    peer.PutDocument("f1", {{"highscore", 500}});
    peer.PutDocument("f2", {{"highscore", 10}});

    LogIn("me");

    EXPECT_TRUE(sync->m_IsLoggedIn);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(friendsRead, 1);
    EXPECT_EQ(Best(higher), 500);
    EXPECT_EQ(Best(lower), 50) << "a lower stored best leaves the known one";
    EXPECT_EQ(Best(absent), 20) << "a friend without a document keeps theirs";
    EXPECT_EQ(Best(me), 100) << "without an accepted conflict a lower stored best never lowers the local one";
    EXPECT_GT(sync->m_ServerTime, 0);
    // The peer runs on this machine and shares its clock, so the difference should be near zero;
    // five seconds leave room for a slow run.
    EXPECT_LE(std::abs(sync->m_ServerTimeDiff), 5);
    EXPECT_TRUE(sync->m_bSafeToUploadData);

    const auto logins = RequestsTo("/v2/login.php");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_TRUE(std::regex_match(logins[0]["url"].get<std::string>(),
                                 std::regex(R"(/v2/login\.php\?access_token=token-me&fid=me&app_id=[^&]+&n_c=\d{8,9})")))
        << logins[0]["url"];
    const auto reads = RequestsTo("/_all_docs");
    ASSERT_EQ(reads.size(), 1u) << "friends are read right after the login";
    EXPECT_TRUE(std::regex_match(reads[0]["url"].get<std::string>(),
                                 std::regex(R"(/tessilrunningback_scores/_all_docs\?include_docs=true&n_c=\d{8,9})")));
    // Compared as exact text, spacing included: the player's own id comes first, then the friends
    // in the order they were added.
    EXPECT_EQ(reads[0]["body"], R"({"keys":["me","f1","f2","f3"], "stale":"update_after"})");
    EXPECT_EQ(reads[0]["contentType"], "application/json");
    EXPECT_EQ(reads[0]["cookie"], sync->m_SessionCookie);
    // Neither the login token nor the session cookie may appear in a log line, whichever part of
    // the login or read wrote it.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.message.find("token-me"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(sync->m_SessionCookie), std::string::npos) << line.message;
    }
}

TEST_F(SyncTest, TheStoredLocalBestReplacesTheLocalOneOnlyAfterAnAcceptedConflict) {
    struct Case {
        Conflict conflict;
        int expected;
    };
    // Each round starts with a local 100 and a stored 40. With no conflict or a cancelled one the
    // result stays 100; only the accepted conflict brings it down to 40.
    for (const Case c : {Case{Conflict::STATE_NO_CONFLICT, 100}, Case{Conflict::STATE_CANCELED_CONFLICT, 100},
                         Case{Conflict::STATE_ACCEPT_REMOTE_CONFLICT, 40}}) {
        SCOPED_TRACE(static_cast<int>(c.conflict));
        // Logging out first makes each round go through a full login and the read that follows it.
        sync->RequestLogout();
        // Forced, because the previous round may have left another best behind and each round has
        // to start from 100.
        registry->Me()->ForceHighScoreUpdate(100, kBoard, 0, -1);
        // The account is added only when the player has none, so repeated rounds do not add it
        // again.
        if (!registry->Me()->IsConnectedToSocialService(eSocialType::SOCIAL_FACEBOOK)) Me("me", 100);
        peer.PutDocument("me", {{"highscore", 40}});
        // Set before the login, because the read that follows the login uses this state and then
        // resets it to no conflict.
        facebook->m_FBConflictState = c.conflict;
        LogIn("me");
        EXPECT_EQ(Best(*registry->Me()), c.expected);
        EXPECT_EQ(facebook->m_FBConflictState, Conflict::STATE_NO_CONFLICT) << "the read settles the conflict";
    }
}

TEST_F(SyncTest, IdsWithQuotesAndAmpersandsAreEscapedOnEveryRequest) {
    // The quote would end a JSON string early, while the ampersand and equals sign would split a
    // query. One id thus tests the escaping in the login query, the read's body and the upload's
    // path.
    const std::string myId = "a\"b&c=d";
    Me(myId, 70);
    SocialPlayer& quoted = Friend("x\"y", 0);
    peer.PutDocument("x\"y", {{"highscore", 77}});

    LogIn(myId);
    ASSERT_TRUE(sync->m_IsLoggedIn) << "the login service read the id and token back";
    EXPECT_EQ(Best(quoted), 77);
    // In JSON only the quotes need a backslash; the ampersand and equals sign stay as they are.
    EXPECT_EQ(RequestsTo("/_all_docs").at(0)["body"], R"({"keys":["a\"b&c=d","x\"y"], "stale":"update_after"})");

    sync->RequestDataUpload();
    ASSERT_TRUE(StepUntil([&] { return !RequestsTo("/_update/").empty(); }));
    ASSERT_TRUE(StepUntilIdle());
    // In the path the quote becomes %22, the ampersand %26 and the equals sign %3D. Including the
    // start of the query proves that the id ends where it should.
    EXPECT_NE(RequestsTo("/_update/putdoc/a%22b%26c%3Dd?n_c=").size(), 0u);
    const auto stored = peer.GetDocument(myId);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["highscore"], 70);
}

TEST_F(SyncTest, AnUploadGoesOneSecondAfterItIsAskedForAndIsReadBack) {
    SocialPlayer& me = Me("me", 100);
    LogIn("me");
    me.SetHighscore(321, kBoard, 0, -1);
    const int asked = cVNDatabaseController::GetDeviceTimeSeconds();

    sync->RequestDataUpload();
    // 55 frames are about 0.92 s, just short of the delay. The ten more allowed below reach about
    // 1.08 s, so the upload has to leave close to the one-second mark.
    for (int i = 0; i < 55; ++i) Frame();
    EXPECT_EQ(sync->State(), State::STATE_UPLOAD_MY_DATA) << "still waiting out the delay";
    EXPECT_FALSE(sync->IsBusy()) << "a pending upload does not count as busy";
    ASSERT_TRUE(StepUntil([&] { return sync->State() != State::STATE_UPLOAD_MY_DATA; }, 10));
    ASSERT_TRUE(StepUntilIdle());

    const auto uploads = RequestsTo("/_design/main/_update/putdoc/me");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(std::regex_match(uploads[0]["url"].get<std::string>(),
                                 std::regex(R"(/tessilrunningback_scores/_design/main/_update/putdoc/me\?n_c=\d{8,9})")));
    EXPECT_EQ(uploads[0]["cookie"], sync->m_SessionCookie);
    // The ordered type keeps the keys as they were sent. The plain json type sorts them, which
    // would put highscore before timestamp and hide the real order.
    const auto body = nlohmann::ordered_json::parse(uploads[0]["body"].get<std::string>());
    EXPECT_EQ(body.begin().key(), "timestamp") << "the timestamp leads";
    EXPECT_NEAR(body["timestamp"].get<int>(), asked, 5);
    const auto stored = peer.GetDocument("me");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["highscore"], 321);
    EXPECT_LE(std::abs(sync->m_ServerTimeDiff), 5);
}

TEST_F(SyncTest, AnUploadIsDroppedWhileThePlayersDataHasNotBeenRead) {
    Me("me", 100);
    sync->RequestDataUpload();
    EXPECT_EQ(sync->State(), State::STATE_NONE) << "not logged in: nothing is asked";

    LogIn("me");
    // A successful login leaves this flag true, so it has to be cleared after the login for the
    // upload to be refused.
    sync->SetSafeToUploadData(false);
    sync->RequestDataUpload();
    // 90 frames are 1.5 s, well past the one-second delay, so an upload that was merely postponed
    // would have shown up by now.
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_EQ(sync->State(), State::STATE_NONE);
    EXPECT_TRUE(RequestsTo("/_update/").empty());
    EXPECT_FALSE(peer.GetDocument("me"));
}

TEST_F(SyncTest, AFailedLoginEndsIdleAndLoggedOut) {
    struct Case {
        const char* mode;
        int errors;
    };
    // A hang is cut by the request's time-out, shortened here from its 30 s.
    sync->m_RequestTimeoutSeconds = 2;
    Me("me", 100);
    // The first three modes fail the request itself and raise one error each. With nonjson the
    // request succeeds but its answer is no use, so no error is raised, yet the player must still
    // end up logged out.
    for (const Case c : {Case{"500", 1}, Case{"drop", 1}, Case{"hang", 1}, Case{"nonjson", 0}}) {
        SCOPED_TRACE(c.mode);
        errors = 0;
        peer.SetModes(c.mode, "ok");
        social::Sdk::Configure(social::AccessToken{"me", "token-me", {}}, true, social::Sdk::LoginAnswer::Accept);
        sync->RequestLogin("me", "token-me");
        Frame();
        EXPECT_TRUE(sync->IsBusy());
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(errors, c.errors);
        EXPECT_FALSE(sync->m_IsLoggedIn);
        EXPECT_TRUE(sync->m_SessionCookie.empty());
        // The peer's record covers the earlier rounds as well, so this also shows that none of
        // them went on to read friends.
        EXPECT_TRUE(RequestsTo("/_all_docs").empty());
    }
}

TEST_F(SyncTest, AFailedReadOrUploadEndsIdleAndLosesNothingKnown) {
    sync->m_RequestTimeoutSeconds = 2;
    SocialPlayer& known = Friend("f1", 0);
    Me("me", 100);
    peer.PutDocument("f1", {{"highscore", 500}});
    // The login runs while the front still answers normally, so each later failure meets a
    // logged-in session and a known best of 500.
    LogIn("me");
    ASSERT_EQ(Best(known), 500);

    struct Case {
        const char* mode;
        int errors;
    };
    for (const Case c : {Case{"500", 1}, Case{"drop", 1}, Case{"hang", 1}, Case{"nonjson", 0}}) {
        SCOPED_TRACE(c.mode);
        errors = 0;
        peer.SetModes("ok", c.mode);
        sync->RefreshDataRequest(true);
        EXPECT_EQ(sync->State(), State::STATE_GET_FRIENDS_DATA);
        // First waits for the read to leave its queued state, then for it to end, so that the mode
        // set above has really been met.
        ASSERT_TRUE(StepUntil([&] { return sync->State() != State::STATE_GET_FRIENDS_DATA; }));
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(Best(known), 500);
        EXPECT_TRUE(sync->m_IsLoggedIn);

        // Failed uploads are counted in the log, and the count is taken after the read has ended
        // so that the read's own error is not included. A 500 must add one line, nonjson none.
        const int uploadErrors = log.Count("Error in request: ");
        sync->RequestDataUpload();
        ASSERT_TRUE(StepUntil([&] { return sync->State() == State::STATE_UPLOAD_MY_DATA_REQUESTED; }));
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(log.Count("Error in request: "), uploadErrors + c.errors) << "only a failed request is an error";
    }
    // Asked of the database directly, so the failing front cannot distort the answer.
    EXPECT_FALSE(peer.GetDocument("me")) << "no upload got through";
}

TEST_F(SyncTest, AnUploadAskedForDuringAReadIsSentAfterIt) {
    Me("me", 100);
    LogIn("me");
    registry->Me()->SetHighscore(250, kBoard, 0, -1);

    sync->RefreshDataRequest(true);
    // One frame turns the queued read into one in flight, which is the state the upload request
    // has to arrive in.
    Frame();
    ASSERT_EQ(sync->State(), State::STATE_GET_FRIENDS_DATA_REQUESTED);
    sync->RequestDataUpload();
    EXPECT_EQ(sync->State(), State::STATE_GET_FRIENDS_DATA_REQUESTED) << "the read in flight keeps its state";
    EXPECT_TRUE(sync->IsBusy());

    // Waits for the upload to arrive before waiting for idle, since the end of the read alone
    // would not prove that the upload was sent.
    ASSERT_TRUE(StepUntil([&] { return !RequestsTo("/_update/").empty(); }));
    ASSERT_TRUE(StepUntilIdle());
    const auto requests = peer.Requests();
    ASSERT_GE(requests.size(), 2u);
    // The last two requests must be the refresh and then the upload, which shows that the upload
    // neither overtook the read nor replaced it.
    EXPECT_NE(requests[requests.size() - 2]["url"].get<std::string>().find("/_all_docs"), std::string::npos);
    EXPECT_NE(requests.back()["url"].get<std::string>().find("/_update/putdoc/me"), std::string::npos);
    const auto stored = peer.GetDocument("me");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["highscore"], 250);
}

}  // namespace
