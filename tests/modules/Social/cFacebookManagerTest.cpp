// The social-network component: how each login answer moves the state and which events it raises;
// the account check against the last known account on this install; the first-ever login flag; the
// login check keeping a login under way; log-out; the graph paths. The access token never reaches
// the log or the stand-in's record.
#include "modules/Social/cFacebookManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "framework/Runtime/Main.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/social/SocialSdk.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using State = cFacebookManager::eFacebookState;
using Conflict = cFacebookManager::eFacebookConflictState;
using Answer = social::Sdk::LoginAnswer;

// Account puts this text into the accounts it builds, so finding it in a log line or in the record
// can only mean that a token got out.
constexpr const char* kToken = "EAAGsecret-token-42";

// Just the user id varies between calls, so the outcome of the account check depends on that id
// and not on the token or the permissions.
social::AccessToken Account(const std::string& userId) { return {userId, kToken, {"public_profile"}}; }

// Counts every raise of the events a login can raise.
struct Raised {
    // Counting starts when the struct is made. The tests make it after CreateManager, so events
    // from start-up stay out of the numbers.
    int manual = 0, success = 0, cancelled = 0, failed = 0, firstEver = 0, conflict = 0, logout = 0;
    // The handlers capture this, so a copied or moved struct would leave them counting into the
    // old object. Declared after the counters, the subscriptions are also destroyed before them.
    std::vector<engine::Subscription> subs;
    Raised() {
        subs.push_back(cFacebookManager::OnManualFBLoginCall.Connect([this] { ++manual; }));
        subs.push_back(cFacebookManager::OnFBLoginSuccess.Connect([this] { ++success; }));
        subs.push_back(cFacebookManager::OnFBLoginCancelled.Connect([this] { ++cancelled; }));
        subs.push_back(cFacebookManager::OnFBLoginFailed.Connect([this] { ++failed; }));
        subs.push_back(cFacebookManager::OnFBFirstEverLoginSuccess.Connect([this] { ++firstEver; }));
        subs.push_back(cFacebookManager::OnFBConflictOccured.Connect([this] { ++conflict; }));
        subs.push_back(cFacebookManager::OnFBLogout.Connect([this] { ++logout; }));
    }
};

// Leaves the manager out of SetUp, because the tests must first choose the SDK's answer and, in
// some cases, store an id for the manager to find.
struct FacebookManagerTest : ::testing::Test {
    testing_support::TempDir data;
    // Optional so that the table-driven tests can destroy the world and build a new one for the
    // next case within one test body.
    std::optional<engine::World> world;
    // Not owned here. It points at a component of the current world, so after world.reset() it
    // must be taken again through CreateManager.
    cFacebookManager* manager = nullptr;

    void SetUp() override {
        engine::Files::SetPersistentDataPath(data.path());
        world.emplace();
    }

    // The single step lets the component start, which is when the first-login key is created as 0.
    // Configure the SDK and write stored ids before calling this.
    void CreateManager() {
        manager = &engine::GameObject::Create("FacebookManager").AddComponent<cFacebookManager>();
        world->Run(1);
    }

    // The login's answer does not arrive inside CallFBLogin; the two steps after it give the
    // answer time to come and be handled.
    void LogIn() {
        manager->CallFBLogin();
        world->Run(2);
    }

    // A file that is missing gives an empty string rather than an error, so a check that some text
    // is absent needs a companion check that expected text is present.
    std::string Record() const {
        std::ifstream in(data.path() / "device" / "social.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(FacebookManagerTest, EachLoginAnswerSetsTheStateTheResponseAndOneEvent) {
    struct Case {
        const char* name;
        bool hasAccount;
        Answer answer;
        State state;
        std::string response;
        int success, cancelled, failed;
    };
    // The last row is set to accept and still fails, because there is no account to log in with.
    // Both failing rows share the "Error Response:" prefix and differ in the reason after the line
    // break.
    const Case cases[] = {
        {"accept", true, Answer::Accept, State::STATE_LOGGED_IN, "Login was successful!", 1, 0, 0},
        {"cancel", true, Answer::Cancel, State::STATE_NOT_LOGGED_IN, "Login cancelled by Player", 0, 1, 0},
        {"error", true, Answer::Error, State::STATE_NOT_LOGGED_IN, "Error Response:\nLogin failed", 0, 0, 1},
        {"no account", false, Answer::Accept, State::STATE_NOT_LOGGED_IN,
         "Error Response:\nNo account on this device", 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old world goes and the preferences are closed before the directory is deleted, so
        // that nothing the previous case held open or stored reaches the next one.
        world.reset();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(data.path());
        world.emplace();
        engine::Files::SetPersistentDataPath(data.path());
        // The false starts the SDK logged out. Given true, IsLoggedIn would answer true without
        // any login, as the login check test shows.
        social::Sdk::Configure(c.hasAccount ? std::optional(Account("1001")) : std::nullopt, false, c.answer);
        CreateManager();
        Raised raised;

        manager->CallFBLogin();
        // Checked before the world runs: the manual-login event and the logging-in state come from
        // the call itself, while the outcome needs the two steps below.
        EXPECT_TRUE(manager->IsLoggingIn());
        EXPECT_EQ(raised.manual, 1);
        world->Run(2);

        EXPECT_EQ(manager->m_State, c.state);
        EXPECT_EQ(manager->GetLastResponse(), c.response);
        EXPECT_EQ(raised.success, c.success);
        EXPECT_EQ(raised.cancelled, c.cancelled);
        EXPECT_EQ(raised.failed, c.failed);
        // The success count doubles as the expected login state, since accept is the one row that
        // raises success.
        EXPECT_EQ(cFacebookManager::IsLoggedIn(), c.success == 1);
    }
}

TEST_F(FacebookManagerTest, TheAccountCheckComparesWithTheLastKnownAccount) {
    struct Case {
        const char* name;
        bool tracking;
        // No value means the key is absent, which is a different case from a key that holds an
        // empty string.
        std::optional<std::string> stored;
        Conflict conflict;
        int conflictEvents;
        std::optional<std::string> storedAfter;
    };
    // The account logging in is 1001 throughout. With nothing stored it is taken as the first
    // login and its id is saved. With 2002 stored the manager waits for the player, raises one
    // event and leaves 2002 in place until a choice is made. An empty stored id is no conflict and
    // is not filled in.
    const Case cases[] = {
        {"first login on the install", true, std::nullopt, Conflict::STATE_ACCEPT_REMOTE_CONFLICT_FIRST_DEVICE_LOGIN, 0,
         "1001"},
        {"same account", true, "1001", Conflict::STATE_NO_CONFLICT, 0, "1001"},
        {"empty stored id", true, "", Conflict::STATE_NO_CONFLICT, 0, ""},
        {"another account", true, "2002", Conflict::STATE_WAITING_FOR_USER_CHOICE, 1, "2002"},
        {"tracking off", false, "2002", Conflict::STATE_NO_CONFLICT, 0, "2002"},
        {"tracking off, nothing stored", false, std::nullopt, Conflict::STATE_NO_CONFLICT, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(data.path());
        world.emplace();
        engine::Files::SetPersistentDataPath(data.path());
        // Written after the path is set, so that it lands in this case's directory, and before the
        // manager exists, as an earlier run would have left it.
        if (c.stored) engine::PlayerPrefs::SetString(cFacebookManager::m_FBLastKnownUserIDKey, *c.stored);
        social::Sdk::Configure(Account("1001"), false, Answer::Accept);
        CreateManager();
        // Must be set before LogIn, because the account check runs as part of handling the login.
        manager->m_TrackUserIdsAndProcessConflicts = c.tracking;
        Raised raised;

        LogIn();

        EXPECT_EQ(manager->m_FBConflictState, c.conflict);
        EXPECT_EQ(raised.conflict, c.conflictEvents);
        EXPECT_EQ(manager->IsWaitingForConflictResolution(), c.conflict == Conflict::STATE_WAITING_FOR_USER_CHOICE);
        EXPECT_EQ(manager->ShouldConflictAcceptRemoteFirstDeviceLogin(),
                  c.conflict == Conflict::STATE_ACCEPT_REMOTE_CONFLICT_FIRST_DEVICE_LOGIN);
        EXPECT_EQ(engine::PlayerPrefs::HasKey(cFacebookManager::m_FBLastKnownUserIDKey), c.storedAfter.has_value());
        if (c.storedAfter) {
            EXPECT_EQ(engine::PlayerPrefs::GetString(cFacebookManager::m_FBLastKnownUserIDKey), *c.storedAfter);
        }
    }
}

TEST_F(FacebookManagerTest, AcceptingAnotherAccountStoresItAndCancellingLogsOut) {
    engine::PlayerPrefs::SetString(cFacebookManager::m_FBLastKnownUserIDKey, "2002");
    social::Sdk::Configure(Account("1001"), false, Answer::Accept);
    CreateManager();
    std::vector<std::string> order;
    // The handler reads the stored id at the moment the event is raised, so the recorded text
    // shows which of the two came first.
    auto sub = cFacebookManager::OnFBConflictContinue.Connect([&] {
        order.push_back("continue with " + engine::PlayerPrefs::GetString(cFacebookManager::m_FBLastKnownUserIDKey));
    });
    LogIn();
    ASSERT_TRUE(manager->IsWaitingForConflictResolution());

    manager->PlayerConflict_Continue();
    EXPECT_EQ(order, std::vector<std::string>{"continue with 1001"}) << "the id is stored before the event";
    EXPECT_TRUE(manager->ShouldConflictAcceptRemoteData());
    manager->ResetConflictState();
    EXPECT_EQ(manager->m_FBConflictState, Conflict::STATE_NO_CONFLICT);

    // Made after the login, so the single log-out counted below belongs to the cancel.
    Raised raised;
    int cancels = 0;
    auto cancel = cFacebookManager::OnFBConflictCancel.Connect([&] { ++cancels; });
    // The conflict state was reset just above, yet cancelling still marks the conflict as
    // cancelled, raises its event once and logs the player out.
    manager->PlayerConflict_Cancel();
    EXPECT_TRUE(manager->ConflictWasCancelled());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(raised.logout, 1);
    EXPECT_EQ(manager->m_State, State::STATE_NOT_LOGGED_IN);
    EXPECT_FALSE(cFacebookManager::IsLoggedIn());
}

TEST_F(FacebookManagerTest, TheFirstEverLoginIsMarkedOncePerInstall) {
    social::Sdk::Configure(Account("1001"), false, Answer::Accept);
    CreateManager();
    // The default of -1 tells a missing key from one that holds 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cFacebookManager::m_FBFirstTimeKey, -1), 0) << "created as 0 at start";
    Raised raised;

    LogIn();
    // Logging out in between makes the second LogIn a full login: success is raised twice, while
    // the first-ever event stays at one.
    manager->CallFBLogout();
    LogIn();

    EXPECT_EQ(raised.success, 2);
    EXPECT_EQ(raised.firstEver, 1);
    // Closed before reading, so that the value has to come from what was stored.
    engine::PlayerPrefs::Close();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cFacebookManager::m_FBFirstTimeKey, -1), 1) << "committed";
}

TEST_F(FacebookManagerTest, TheLoginCheckKeepsALoginUnderWayAndFollowsTheSdk) {
    social::Sdk::Configure(Account("1001"), false, Answer::Accept);
    CreateManager();
    manager->CallFBLogin();
    // The check answers false during a login but must leave the state alone. Moving it to not
    // logged in, as it does after the SDK's log-out below, would lose the login before its answer
    // came.
    EXPECT_FALSE(cFacebookManager::IsLoggedIn());
    EXPECT_EQ(manager->m_State, State::STATE_LOGGING_IN) << "the answer has not come yet";
    world->Run(2);
    ASSERT_EQ(manager->m_State, State::STATE_LOGGED_IN);

    // Logs out through the SDK and not through the manager. No world step runs before the checks,
    // so the state has to follow without one.
    social::Sdk::LogOut();
    EXPECT_FALSE(cFacebookManager::IsLoggedIn());
    EXPECT_EQ(manager->m_State, State::STATE_NOT_LOGGED_IN);

    social::Sdk::Configure(Account("1001"), true, Answer::Accept);
    EXPECT_TRUE(cFacebookManager::IsLoggedIn());
    EXPECT_EQ(manager->m_State, State::STATE_LOGGED_IN) << "a login made elsewhere is taken up";
}

TEST_F(FacebookManagerTest, TheTokenReachesNeitherTheLogNorTheRecord) {
    // Capturing starts before the manager is made, so that lines logged at start-up are searched
    // too.
    testing_support::LogCapture log;
    social::Sdk::Configure(Account("1001"), false, Answer::Accept);
    CreateManager();
    LogIn();
    manager->CallFBLogout();

    // Proves that the record was written and read; an empty one would pass the token check below
    // without showing anything.
    EXPECT_NE(Record().find("logInWithReadPermissions"), std::string::npos);
    EXPECT_EQ(Record().find(kToken), std::string::npos);
    for (const auto& line : log.lines()) EXPECT_EQ(line.message.find(kToken), std::string::npos) << line.message;
}

TEST_F(FacebookManagerTest, GraphPathsAndPictureAddresses) {
    CreateManager();
    cFacebookManager& m = *manager;
    EXPECT_EQ(m.BuildPermissionRequestString(), "public_profile,user_friends");
    const std::string me =
        "/me?fields=id,first_name,last_name,picture,friends.limit(50).fields(id,first_name,last_name,picture,installed)";
    EXPECT_EQ(m.MeAndFriendsPath(), me);
    // A forced version becomes the first path segment, so "/me/permissions" turns into
    // "/v2.5/me/permissions". Left unset, no segment is added.
    m.m_ForceGraphVersion = "v2.5";
    EXPECT_EQ(m.MeAndFriendsPath(), "/v2.5" + me);
    EXPECT_EQ(m.BuildAPICall("/me/permissions"), "/v2.5/me/permissions");

    struct Case {
        std::optional<int> width, height;
        std::string type, url;
    };
    // Sizes without a value and an empty type are left out. In the last row that gives
    // "&height=64&type=square", with no width. The bare "g" after the question mark lets each
    // later parameter start with an ampersand.
    const Case cases[] = {
        {128, 128, "", "/42/picture?g&width=128&height=128&redirect=false"},
        {std::nullopt, std::nullopt, "", "/42/picture?g&redirect=false"},
        {std::nullopt, 64, "square", "/42/picture?g&height=64&type=square&redirect=false"},
    };
    for (const auto& c : cases) EXPECT_EQ(cFacebookUtil::GetPictureURL("42", c.width, c.height, c.type), c.url);
}

}  // namespace
