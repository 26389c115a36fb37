// The social network's graph traffic against a real HTTPS graph host (the tests' server with a
// throwaway CA): the profile and friends reaching the registry, pictures and their bounded retry,
// likes, app requests, deleting a request, log-out, a login already open at start and the watch
// for one that opens shortly after, and the feed post as the host got it. The access token travels
// only in the Authorization header: never in a request line, the log or the stand-in's record.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/Runtime/Main.h"
#include "framework/Services/FBInit.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Social/cFBSharing.h"
#include "modules/Social/cFacebookLogInOut.h"
#include "modules/Social/cFacebookManager.h"
#include "modules/Social/cSocialPlayerManager.h"
#include "modules/Sync/DB/cVNDatabaseController.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/WebRequest.h"
#include "platform/social/SocialSdk.h"
#include "tests/framework/Runtime/FrameworkRootFixture.h"
#include "tests/support/HttpsPeer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Kelvane::SocialPlay::eSocialType;
using Kelvane::SocialPlay::SocialPlay;
using Json = nlohmann::ordered_json;

// A distinctive text, so that a plain search through logs and records finds any place where the
// token turns up.
constexpr const char* kToken = "EAAGsecret-token-42";
constexpr const char* kMe = "1001";
// Compared as a whole with the logged request line, so a change to the fields or their order in
// the manager's request has to be repeated here.
const std::string kMeQuery =
    "/me?fields=id,first_name,last_name,picture,friends.limit(50).fields(id,first_name,last_name,picture,installed)";

// A file that cannot be opened reads as empty text, so a search in a log that was never written
// simply finds nothing.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Produces a genuine PNG of a chosen size; the tests recognise an avatar by its width.
std::string Png(int width, int height) {
    const auto bytes = engine::Texture2D(width, height).EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

// With nullopt the "installed" key is left out altogether, which is a different answer from the
// graph than an explicit false.
Json Friend(const std::string& id, const std::string& first, std::optional<bool> installed) {
    Json entry{{"id", id}, {"first_name", first}, {"last_name", "Lee"}};
    if (installed) entry["installed"] = *installed;
    return entry;
}

struct GraphTest : testing_support::FrameworkRootFixture {
    testing_support::TempDir data, package;
    testing_support::HttpsPeer peer;
    cFacebookManager* manager = nullptr;
    Varnel::VNSocial::cSocialPlayerManager* registry = nullptr;
    Varnel::Sync::cVNDatabaseController* sync = nullptr;
    testing_support::LogCapture log;

    void SetUp() override {
        engine::Files::SetPersistentDataPath(data.path());
        engine::Files::SetPackagePath(package.path());
        // Lets web requests accept the certificate of the test's own server, which is signed by a
        // throwaway CA.
        engine::WebRequest::SetExtraCaFile(peer.caFile().string());
    }
    // The setting is static and would outlast the test, so it is taken back here.
    void TearDown() override { engine::WebRequest::SetExtraCaFile(""); }

    // The scene: the framework root (SDK start-up before consent, the graph host in the build
    // settings unless `hostFromDevice`), the registry, the cloud sync and the manager.
    void Start(bool loggedIn, bool hostFromDevice = false, const std::string& graphVersion = "") {
        // Settings are a flat list in which each key is followed by its value, so the graph host
        // has to be appended as a pair. The list must be complete before CreateRoot().
        config.settings = {"fbinit.call", "True", "fbinit.beforePrivacy", "True"};
        if (!hostFromDevice) config.settings.insert(config.settings.end(), {"social.graphhost", peer.host()});
        // The device supplies the graph host only when the build settings do not, so each run
        // tests one source of the address.
        social::Sdk::Configure(social::AccessToken{kMe, kToken, {"public_profile"}}, loggedIn,
                               social::Sdk::LoginAnswer::Accept,
                               hostFromDevice ? std::optional(peer.host()) : std::nullopt);
        Kelvane::Services::FBInit::AddToKelvaneManager();
        CreateRoot();
        world.BeginCreationGroup();
        registry = &engine::GameObject::Create("SocialPlayerManager").AddComponent<Varnel::VNSocial::cSocialPlayerManager>();
        sync = &engine::GameObject::Create("DB").AddComponent<Varnel::Sync::cVNDatabaseController>();
        manager = &engine::GameObject::Create("FacebookManager").AddComponent<cFacebookManager>();
        // Set while the creation group is still open, so the forced version is in place before the
        // group ends.
        manager->m_ForceGraphVersion = graphVersion;
        world.EndCreationGroup();
    }

    // Steps frames of `dt` until `done` holds (false after 15 s of real time).
    bool RunUntil(const std::function<bool()>& done, float dt = 1.f / 60) {
        // The limit counts real time while `dt` advances game time. With sleeps of 2 ms, 15 s
        // allow at most about 7500 frames, or roughly 125 s of game time at 1/60 s. Callers that
        // care about game-time waits therefore pass their own `dt`.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < end) {
            world.Step(dt);
            if (done()) return true;
            // Gives the server and the network real time to answer between frames.
            usleep(2000);
        }
        return false;
    }
    // Steps until no web request is under way and nothing new was asked for over a few frames.
    void Settle(float dt = 1.f / 60) {
        int quiet = 0;
        RunUntil([&] {
            // A frame with a request under way resets the count, so five quiet frames in a row are
            // needed. That leaves room for a callback to start a follow-up request, such as a
            // picture download after the graph has named its address.
            quiet = engine::WebRequest::activeCount() == 0 ? quiet + 1 : 0;
            return quiet >= 5;
        }, dt);
    }

    void ServeGraph(const std::string& path, const std::string& body) const { peer.WriteFile(path, body); }
    void ServeMe(const Json& answer, const std::string& version = "") const {
        // The profile answer is the file `_` inside `me`, because `me` must also be a folder for
        // answers such as me/permissions. With version "v2.5" the path becomes v2.5/me/_.
        ServeGraph((version.empty() ? "" : version + "/") + "me/_", answer.dump());
    }
    // The graph's picture answer for an id, naming `url`.
    void ServePicture(const std::string& id, const std::string& url) const {
        // Fetching a picture takes two requests: this answer only names the address, and the file
        // itself is downloaded from there.
        ServeGraph(id + "/picture", Json{{"data", {{"url", url}}}}.dump());
    }

    std::vector<std::string> RequestLines() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadText(peer.root() / "requests.log"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    int CountRequests(const std::string& line) const {
        int n = 0;
        // Counts whole-line matches only, so a request with extra query text is not counted as the
        // plain one.
        for (const auto& l : RequestLines()) n += l == line ? 1 : 0;
        return n;
    }
    std::vector<std::string> FacebookIds() const {
        std::vector<std::string> ids;
        const int count = registry->GetNumberOfSocialPlayersForSocialService(eSocialType::SOCIAL_FACEBOOK);
        // Keeps the registry's own order, which the profile test compares as well as the ids.
        for (int i = 0; i < count; ++i)
            ids.push_back(registry->GetPlayerAtIndexForSocialService(eSocialType::SOCIAL_FACEBOOK, i)
                              ->GetPlayerData(eSocialType::SOCIAL_FACEBOOK)
                              .ID);
        return ids;
    }

    void ExpectTokenNowhereButTheHeader() const {
        for (const auto& line : RequestLines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
        for (const auto& line : log.lines()) EXPECT_EQ(line.message.find(kToken), std::string::npos) << line.message;
        EXPECT_EQ(ReadText(data.path() / "device" / "social.jsonl").find(kToken), std::string::npos);
        // Proves that the token was really sent. Without this, the searches above would also
        // succeed if no authorised request had been made.
        EXPECT_NE(ReadText(peer.root() / "headers.log").find(std::string("Authorization: Bearer ") + kToken),
                  std::string::npos);
    }
};

const Json kMeAndFriends = {
    {"id", kMe},
    {"first_name", "Sam"},
    {"last_name", "Ray"},
    {"friends",
     {{"data",
       {Friend("2002", "Ann", true), Friend("4004", "Not", false), Friend("5005", "Unflagged", std::nullopt)}}}},
    {"invitable_friends", {{"data", {Friend("3003", "Inv", true)}}}},
};

// A login open at start, with and without a forced graph version and with the host from the
// build settings or from the device.
struct ProfileCase {
    const char* name;
    // Empty means that no version is forced and the request path has no version prefix.
    std::string version;
    bool hostFromDevice;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }
struct ProfileTest : GraphTest, ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileTest, ALoginOpenAtStartReadsTheProfileAndTheFriendsWhoPlay) {
    const auto& c = GetParam();
    ServeMe(kMeAndFriends, c.version);
    Start(true, c.hostFromDevice, c.version);
    // Three ids are expected from the answer: the player, 3003 from the invitable friends and
    // 2002, the one friend flagged as installed. The Settle() that follows gives a wrongly
    // accepted fourth time to appear.
    ASSERT_TRUE(RunUntil([&] { return FacebookIds().size() == 3; }));
    Settle();

    const std::string prefix = c.version.empty() ? "" : "/" + c.version;
    EXPECT_EQ(CountRequests("GET " + prefix + kMeQuery), 1);
    EXPECT_EQ(FacebookIds(), (std::vector<std::string>{kMe, "3003", "2002"}))
        << "invitable friends first; uninstalled and unflagged friends left out";
    EXPECT_EQ(registry->Me()->GetPlayerData(eSocialType::SOCIAL_FACEBOOK).FirstName, "Sam");
    EXPECT_EQ(sync->m_UserId, kMe) << "the cloud sync logs in with the account";
    EXPECT_EQ(CountRequests("GET /2002/picture?g&width=128&height=128&redirect=false"), 1)
        << "picture paths carry no graph version";
    EXPECT_TRUE(log.Contains("APICallback"));
    ExpectTokenNowhereButTheHeader();
}

// Two cases cover both choices by changing them together: the versioned run also takes its host
// from the device. The names become part of the test names, where GoogleTest allows only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paths, ProfileTest,
                         ::testing::Values(ProfileCase{"Plain", "", false}, ProfileCase{"Versioned", "v2.5", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphTest, AProfileErrorLeavesTheRegistryAlone) {
    // A `.status` file sets the HTTP status for the answer beside it. The body is valid JSON, so
    // it is the 500 that makes the request fail.
    ServeGraph("me/_.status", "500");
    ServeGraph("me/_", "{}");
    Start(true);
    ASSERT_TRUE(RunUntil([&] { return CountRequests("GET " + kMeQuery) == 1; }));
    Settle();
    EXPECT_TRUE(FacebookIds().empty());
    EXPECT_TRUE(log.Contains("Profile request error"));
}

TEST_F(GraphTest, PicturesBecomeAvatarsOnlyWhenTheyAreRealHttpsPictures) {
    struct Case {
        std::string id;
        std::string url;     // the picture address the graph names ("" : the host's own folder)
        std::string bytes;   // what the host serves there
        int width;           // the avatar's width; 0: the default picture
        int downloads;       // requests for the picture file
    };
    const std::string host = "https://" + peer.host() + "/pics/";
    // 2002 is the good case. 3003 is a valid PNG of 8 by 8 that is downloaded once, not retried
    // and not used. 6006 names a plain http address and is never fetched. 7007 serves bytes that
    // are no picture, which counts as a failed try and is repeated up to three in all.
    const Case cases[] = {
        {"2002", host + "2002.png", Png(16, 12), 16, 1},
        {"3003", host + "3003.png", Png(8, 8), 0, 1},
        {"6006", "http://" + peer.host() + "/pics/6006.png", Png(16, 16), 0, 0},
        {"7007", host + "7007.png", "not a picture", 0, 3},
    };
    Json friends = Json::array();
    for (const auto& c : cases) {
        friends.push_back(Friend(c.id, "F" + c.id, true));
        ServePicture(c.id, c.url);
        ServeGraph("pics/" + c.id + ".png", c.bytes);
    }
    ServePicture(kMe, host + "me.png");
    ServeGraph("pics/me.png", Png(20, 20));
    ServeMe({{"id", kMe}, {"first_name", "Sam"}, {"friends", {{"data", friends}}}});
    Start(true);
    // The player and the four friends.
    ASSERT_TRUE(RunUntil([&] { return FacebookIds().size() == 5; }));
    // Long frames, so the retries' waits (2 s, then 10 s) pass quickly.
    ASSERT_TRUE(RunUntil([&] { return CountRequests("GET /pics/7007.png") == 3; }, 0.25f));
    Settle(0.25f);
    for (int i = 0; i < 60; ++i) world.Step(0.5f);  // 30 s more: no fourth try
    Settle();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto avatar = manager->GetAvatarTexture(c.id);
        // A null avatar counts as width 0, which is how the table writes "no picture of its own".
        EXPECT_EQ(avatar ? avatar->width() : 0, c.width);
        EXPECT_EQ(CountRequests("GET /pics/" + c.id + ".png"), c.downloads);
    }
    ASSERT_NE(manager->GetAvatarTexture(kMe), nullptr);
    EXPECT_EQ(manager->GetAvatarTexture(kMe)->width(), 20);
}

TEST_F(GraphTest, ARetriedPictureWaitsTwoThenTenSeconds) {
    ServePicture("2002", "https://" + peer.host() + "/pics/2002.png");
    // The host refuses each try, so only the retry limit can end the sequence.
    ServeGraph("pics/2002.png.status", "503");
    ServeMe({{"id", kMe}, {"friends", {{"data", {Friend("2002", "Ann", true)}}}}});
    Start(true);
    ASSERT_TRUE(RunUntil([&] { return CountRequests("GET /pics/2002.png") == 1; }));
    // The network is waited for in frames of 1 ms, so game time passes only in the steps of 0.1 s:
    // the second try comes 2 s after the first failed, the third 10 s after the second.
    Settle(0.001f);
    // Each call continues from where the last one stopped, so the seconds add up over the checks
    // below.
    const auto triesAfter = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            world.Step(0.1f);
            usleep(1000);
        }
        // Lets a try that has just started finish and be logged, in frames so short that they add
        // little to the game time being measured.
        Settle(0.001f);
        return CountRequests("GET /pics/2002.png");
    };
    // Added up, the checks fall at about 1.5, 2.5, 11, 13 and 33 s after the first failure. The
    // second try is due at 2 s and the third about 10 s later, near 12 s, so each is checked
    // shortly before and after its time; the last check shows that no fourth follows.
    EXPECT_EQ(triesAfter(1.5f), 1);
    EXPECT_EQ(triesAfter(1.0f), 2);
    EXPECT_EQ(triesAfter(8.5f), 2);
    EXPECT_EQ(triesAfter(2.0f), 3);
    EXPECT_EQ(triesAfter(20.f), 3);
    EXPECT_EQ(manager->GetAvatarTexture("2002"), nullptr);
}

TEST_F(GraphTest, LoggingOutRemovesTheNetworkIdentitiesAndIsRemembered) {
    ServeMe(kMeAndFriends);
    Start(true);
    ASSERT_TRUE(RunUntil([&] { return FacebookIds().size() == 3; }));
    int logouts = 0;
    auto sub = cFacebookManager::OnFBLogout.Connect([&] { ++logouts; });

    Varnel::VNSocial::cFacebookLogInOut toggle;
    // The same call works both ways: here it logs out, and further down, with the login closed, it
    // logs in.
    toggle.ToggleFacebookLoginState();

    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(cFacebookManager::IsLoggedIn());
    EXPECT_TRUE(FacebookIds().empty());
    EXPECT_EQ(registry->GetNumberOfPlayers(), 1) << "the local player keeps its Self identity";
    EXPECT_FALSE(sync->m_IsLoggedIn) << "the cloud sync logged out";
    EXPECT_EQ(sync->State(), Varnel::Sync::cVNDatabaseController::eState::STATE_NONE);

    // The next run's device key opens the login again; the remembered log-out keeps it closed.
    const std::string key = R"({"social": {"account": {"user_id": "1001", "token": ")" + std::string(kToken) +
                            R"("}, "logged_in": true, "graph_host": ")" + peer.host() + R"("}})";
    // The key says "logged_in": true, so only the remembered log-out can keep the login closed.
    device::DeviceFile::Apply(key, "d.json");
    EXPECT_FALSE(social::Sdk::IsLoggedIn());
    // A login clears the memory.
    toggle.ToggleFacebookLoginState();
    // The login has to be complete before the same key is applied again; its opposite outcome then
    // shows that the memory was cleared.
    ASSERT_TRUE(RunUntil([&] { return manager->m_State == cFacebookManager::eFacebookState::STATE_LOGGED_IN; }));
    device::DeviceFile::Apply(key, "d.json");
    EXPECT_TRUE(social::Sdk::IsLoggedIn());
}

// A login that opens after the SDK started: taken up within the 10 s watch, not after it.
struct WatchCase {
    const char* name;
    // Seconds of game time between the start of the watch and the opening of the login.
    float openAfter;
    int profileRequests;
};
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }
struct WatchTest : GraphTest, ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchTest, TheWatchTakesUpALoginOpenedWithinTenSeconds) {
    const auto& c = GetParam();
    ServeMe(kMeAndFriends);
    Start(false);
    // The flag marks the start of the watch, so the time in the loop below is counted from there
    // and not from the start of the scene.
    ASSERT_TRUE(RunUntil([&] { return manager->m_CheckLoginFromSoomlaInit; }));
    // Steps of 0.5 s: 5 s take 10 frames and stay inside the watch, 12 s take 24 frames and
    // outlast it.
    for (float t = 0; t < c.openAfter; t += 0.5f) world.Step(0.5f);
    social::Sdk::Configure(social::AccessToken{kMe, kToken, {}}, true, social::Sdk::LoginAnswer::Accept);
    world.Step(0.5f);
    Settle();
    // The flag is down in both cases, because the watch ends by finding a login or by running out.
    // Only the number of profile requests tells the two apart.
    EXPECT_FALSE(manager->m_CheckLoginFromSoomlaInit);
    EXPECT_EQ(CountRequests("GET " + kMeQuery), c.profileRequests);
}

INSTANTIATE_TEST_SUITE_P(Times, WatchTest,
                         ::testing::Values(WatchCase{"Within", 5.f, 1}, WatchCase{"After", 12.f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphTest, LikesAskForThePublishPermissionThenPostTheObject) {
    // publish_actions is answered as declined, so the like cannot be posted straight away and has
    // to ask for the permission first.
    ServeGraph("me/permissions",
               Json{{"data", {{{"permission", "public_profile"}, {"status", "granted"}},
                              {{"permission", "publish_actions"}, {"status", "declined"}}}}}
                   .dump());
    ServeGraph("me/og.likes", R"({"id":"77"})");
    ServeGraph("me/likes/123_456", R"({"data":[]})");
    ServeMe({{"id", kMe}});
    Start(true);
    Settle();
    int liked = 0, failed = 0;
    auto s1 = cFacebookManager::OnFBGraphLikeSuccessful.Connect([&] { ++liked; });
    auto s2 = cFacebookManager::OnFBGraphLikeFailed.Connect([&] { ++failed; });

    // The object id is stored while the permission is asked for, then posted to me/og.likes, and
    // the stored key is removed once the like has succeeded.
    manager->CallLikeRequest("123_456");
    EXPECT_EQ(engine::PlayerPrefs::GetString(cFacebookManager::kObjectToLikeKey), "123_456")
        << "kept while the permission is asked for";
    ASSERT_TRUE(RunUntil([&] { return liked == 1; }));
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(cFacebookManager::kObjectToLikeKey));
    EXPECT_NE(ReadText(peer.root() / "posts.log").find("/me/og.likes object=123_456"), std::string::npos);

    std::optional<std::string> checked;
    manager->CallCheckIfObjectLiked("123_456", [&](const social::GraphResult& r) { checked = r.RawResult; });
    // The second id contains a path and is turned away before any request. Had its callback run,
    // `checked` would hold "sent" and the comparison below would fail.
    manager->CallCheckIfObjectLiked("1/../me", [&](const social::GraphResult&) { checked = "sent"; });
    ASSERT_TRUE(RunUntil([&] { return checked.has_value(); }));
    Settle();
    EXPECT_EQ(*checked, R"({"data":[]})");
    EXPECT_EQ(CountRequests("GET /me/likes/123_456"), 1);
    EXPECT_TRUE(log.Contains("is no network id"));
    ExpectTokenNowhereButTheHeader();
}

TEST_F(GraphTest, AppRequestsAndTheirDeletion) {
    ServeGraph("me/apprequests", R"({"request":"55"})");
    ServeGraph("55_1001", R"({"success":true})");
    ServeMe({{"id", kMe}});
    Start(true);
    Settle();
    int sent = 0, cancelled = 0;
    auto s1 = cFacebookManager::OnAppRequestSent.Connect([&] { ++sent; });
    auto s2 = cFacebookManager::OnAppRequestCancelled.Connect([&] { ++cancelled; });

    manager->SendAppRequest("Race me", "Beat 100 m", "d1", cFacebookManager::eAppRequestFilter::APP_USERS_ONLY);
    manager->SendAppRequest("Race me", "Beat 100 m", std::vector<std::string>{"2002", "3003"}, "d2");
    // The value 7 is cast on purpose to a filter the manager does not know; its data "d3" is what
    // the posts are searched for afterwards.
    manager->SendAppRequest("x", "y", "d3", static_cast<cFacebookManager::eAppRequestFilter>(7));
    manager->DeleteAppRequest("55_1001");
    manager->DeleteAppRequest("55/../me");
    // Only two of the three requests may go out. The Settle() after this waits for the deletion,
    // which is not counted in `sent`, and gives a stray third post time to show up.
    ASSERT_TRUE(RunUntil([&] { return sent == 2; }));
    Settle();

    EXPECT_EQ(cancelled, 0);
    const std::string posts = ReadText(peer.root() / "posts.log");
    EXPECT_NE(posts.find("/me/apprequests data=d1&filters=app_users&message=Beat%20100%20m&title=Race%20me"),
              std::string::npos)
        << posts;
    // The recipients are joined with a comma, so "2002,3003" appears percent-encoded as
    // 2002%2C3003.
    EXPECT_NE(posts.find("/me/apprequests data=d2&max_recipients=1000&message=Beat%20100%20m&title=Race%20me&"
                         "to=2002%2C3003"),
              std::string::npos)
        << posts;
    EXPECT_EQ(posts.find("d3"), std::string::npos) << "an unknown filter sends nothing";
    EXPECT_EQ(CountRequests("DELETE /55_1001"), 1);
    EXPECT_EQ(CountRequests("POST /me/apprequests"), 2);
    // The id "55/../me" must not reach the host in any form, so the whole request log is searched
    // for "..".
    for (const auto& line : RequestLines()) EXPECT_EQ(line.find(".."), std::string::npos) << line;
    ExpectTokenNowhereButTheHeader();
}

TEST_F(GraphTest, AnAppRequestWhileLoggedOutStartsALoginInstead) {
    Start(false);
    Settle();
    int manual = 0;
    auto sub = cFacebookManager::OnManualFBLoginCall.Connect([&] { ++manual; });
    // The request is not kept for later: even after the login it starts has settled, nothing has
    // been posted to me/apprequests.
    manager->SendAppRequest("t", "m", std::vector<std::string>{"2002"}, "d");
    EXPECT_EQ(manual, 1);
    EXPECT_TRUE(manager->IsLoggingIn());
    Settle();
    EXPECT_EQ(CountRequests("POST /me/apprequests"), 0);
}

TEST_F(GraphTest, TheSharingPostReachesTheHostAsBuilt) {
    ServeGraph("me/feed", R"({"id":"1001_9"})");
    ServeMe({{"id", kMe}});
    Start(true);
    auto& sharing = manager->gameObject().AddComponent<Varnel::VNSocial::cFBSharing>();
    // The sharing component is added after the manager was started, so the manager is handed it
    // directly.
    manager->m_SharingStories = &sharing;
    sharing.m_UseRemoteDataDownloadURL = false;
    sharing.m_ImageURL = "https://img.example.invalid/";
    sharing.m_DefaultImage = "default.png";
    sharing.m_Images = {{"run", "run.png"}};
    Varnel::VNSocial::cFBSharing::cFBStory story;
    story.m_ID = "Best";
    // With a custom link the post carries m_CustomLink itself, without the application page and
    // player id used for other stories.
    story.m_LinkType = Varnel::VNSocial::cFBSharing::eLinkType::FB_CUSTOM_LINK;
    story.m_CustomLink = "https://runningback.example.invalid/s";
    story.m_LinkName = "I ran {d} m";
    story.m_LinkDescription = "Beat {d}";
    sharing.m_Stories = {story};
    Settle();
    int shared = 0, failed = 0;
    auto s1 = cFacebookManager::OnShareStorySuccess.Connect([&] { ++shared; });
    auto s2 = cFacebookManager::OnShareStoryFailed.Connect([&] { ++failed; });

    ASSERT_TRUE(manager->ShareStory("best", "{d}", "420", "run", ""));
    // Waits for either answer, so a failed post ends the wait at once instead of using up the 15
    // s; the next check then says which answer it was.
    ASSERT_TRUE(RunUntil([&] { return shared + failed == 1; }));
    EXPECT_EQ(shared, 1);
    // The fields are expected percent-encoded and in alphabetical order. The story sets no
    // caption, and none appears between the description and the link.
    EXPECT_NE(ReadText(peer.root() / "posts.log")
                  .find("/me/feed description=Beat%20420&link=https%3A%2F%2Frunningback.example.invalid%2Fs&"
                        "name=I%20ran%20420%20m&picture=https%3A%2F%2Fimg.example.invalid%2Frun.png"),
              std::string::npos)
        << ReadText(peer.root() / "posts.log");
    ExpectTokenNowhereButTheHeader();
}

}  // namespace
