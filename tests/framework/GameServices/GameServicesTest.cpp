// The game-services facade, the null agent, the board refresh throttle, the Android agent against a
// scripted bridge class (wake order, board and achievement indices, sign-in answers), and the agent
// on the desktop stand-in.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/GameServices/AndroidGameServicesManager.h"
#include "framework/GameServices/GameServices.h"
#include "framework/GameServices/NoGameServicesAgent.h"
#include "framework/Helpers/Base64.h"
#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Transform.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopGameServices.h"
#include "platform/engine/Clock.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Files.h"
#include "platform/engine/Messages.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Kelvane::GameServices;

TEST(GameServicesFacade, BeforeAnAgentEverythingAnswersNo) {
    engine::World world;
    // Agent gives a usable object even before one is registered, so callers can ask it without a
    // null check; its name is "(null)" and its answers are all negative.
    auto& agent = GameServices::Agent();
    EXPECT_FALSE(GameServices::AgentSet());
    EXPECT_EQ(agent.SocialName(), "(null)");
    EXPECT_FALSE(agent.IsLoggedIn());
    EXPECT_FALSE(agent.ExplicitSignInHint());
    EXPECT_EQ(agent.GetLeaderboardWithName("Main"), nullptr);
}

TEST(GameServicesFacade, WaitingActionsRunInOrderWhenTheAgentRegistersAndASecondAgentFails) {
    // Declared before the world, so both agents outlive it when the test's locals are destroyed in
    // reverse order.
    NoGameServicesAgent first, second;
    engine::World world;
    std::vector<int> ran;
    GameServices::DoAfterAgentIsSet([&] { ran.push_back(1); });
    GameServices::DoAfterAgentIsSet([&] {
        ran.push_back(2);
        // The third action is handed in while the second is running, and it still has to run
        // before SetAgent returns.
        GameServices::DoAfterAgentIsSet([&] { ran.push_back(3); });
    });
    EXPECT_TRUE(ran.empty());
    GameServices::SetAgent(first);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    GameServices::DoAfterAgentIsSet([&] { ran.push_back(4); });
    EXPECT_EQ(ran.back(), 4) << "runs at once once an agent is set";

    try {
        // The second registration must throw and leave the first agent in place, which the last
        // check confirms by address.
        GameServices::SetAgent(second);
        ADD_FAILURE() << "a second agent registered";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "More than 1 attempt to register an agent for game services");
    }
    EXPECT_EQ(&GameServices::Agent(), &first);
}

TEST(LeaderboardThrottle, RefreshesWaitStrictlyLongerThanTheGapUnlessForced) {
    engine::World world;
    engine::TimePoint now{std::chrono::hours(24 * 365 * 50)};
    // The clock stands still at a chosen moment, so the ages set below are exact to the second.
    engine::Clock::SetSource([&] { return now; });
    Leaderboard board;
    board.TimeBetweenRefreshes = 60;
    EXPECT_TRUE(board.CanLeaderboardBeRefreshed()) << "never refreshed";
    board.LeaderboardHasRefreshed();
    EXPECT_EQ(board.m_TimesRefreshed, 1);
    struct Case {
        int secondsLater;
        bool can;
    };
    // With a gap of 60 seconds, an age of exactly 60 is still refused and 61 is the first that
    // passes. The timestamp is moved back while the clock stays where it is.
    for (auto [later, can] : {Case{0, false}, {59, false}, {60, false}, {61, true}}) {
        board.m_LastRefreshedTimestamp = now - std::chrono::seconds(later);
        EXPECT_EQ(board.CanLeaderboardBeRefreshed(), can) << later;
    }
    // Refreshing again sets the age to zero, which alone would refuse; only the forced permission
    // can make the next answer yes.
    board.LeaderboardHasRefreshed();
    board.ForceAllowRefresh();
    EXPECT_TRUE(board.CanLeaderboardBeRefreshed()) << "forced, with the clock standing still";
    // The source refers to the local "now", so it is taken away before that variable goes out of
    // scope.
    engine::Clock::SetSource(nullptr);
}

// The bridge class as a script: its static fields, and every static call with its arguments.
struct FakeBridge : android::JavaClassImpl {
    std::map<std::string, android::JavaValue> fields;
    struct Call {
        std::string method;
        android::JavaArgs args;
        // Noted at the moment of the call, as a later look could not tell whether the agent was
        // registered before or after it.
        bool agentSet;
    };
    std::vector<Call> calls;

    android::JavaValue GetStatic(const std::string& field) override {
        const auto it = fields.find(field);
        // An unknown field throws the Java exception type and does not give an empty value, so a
        // misspelt field name in the agent cannot pass unnoticed.
        if (it == fields.end()) throw android::AndroidJavaException("no field " + field);
        return it->second;
    }
    android::JavaValue CallStatic(const std::string& method, const android::JavaArgs& args) override {
        // Calls are kept in the order they arrive, and none is answered with a value; answers are
        // played by the tests through ReceiveMessage.
        calls.push_back({method, args, GameServices::AgentSet()});
        return {};
    }
    std::vector<std::string> Methods() const {
        std::vector<std::string> m;
        for (const auto& c : calls) m.push_back(c.method);
        return m;
    }
};

// The fixture registers the scripted class in SetUp, before any agent exists, because the agent
// reads its fields while waking. Tests may change the fields between SetUp and Wake. The agent
// belongs to its game object; the pointer here only refers to it.
struct AndroidAgentTest : ::testing::Test {
    testing_support::TempDir dir;
    std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
    engine::World world;
    AndroidGameServicesManager* agent = nullptr;

    void SetUp() override {
        engine::Files::SetPersistentDataPath(dir.path());
        // The four board lists are parallel: one index across them describes one board. Index 2,
        // for example, is a second "Main" with player scope 1, time scope 2 and 90 seconds between
        // refreshes. The doubled name is what makes the search by scope testable.
        bridge->fields = {
            {"socialName", std::string("GooglePlay")},
            {"offerExplicitSignIn", true},
            {"firstTimeLoginKey", std::string("gs.first")},
            {"leaderboardNames", std::vector<std::string>{"Weekly", "Main", "Main"}},
            {"leaderboardPlayerScopes", std::vector<int>{0, 0, 1}},
            {"leaderboardTimeScopes", std::vector<int>{1, 2, 2}},
            {"leaderboardRefreshSeconds", std::vector<int>{30, 60, 90}},
            {"achievementNames", std::vector<std::string>{"ach.a", "ach.b", "ach.c"}},
        };
        android::AndroidJavaClass::Register(android::kGameServicesClassName, bridge);
    }
    void TearDown() override {
        // The class is registered by name outside this fixture, so it is taken out again to keep
        // this script from answering in a later test.
        android::AndroidJavaClass::Unregister(android::kGameServicesClassName);
        // Closed here because the temporary folder, a member of the fixture, is removed only after
        // TearDown.
        engine::PlayerPrefs::Close();
    }

    void Wake() {
        world.BeginCreationGroup();
        agent = &engine::GameObject::Create("GameServicesManager").AddComponent<AndroidGameServicesManager>();
        world.EndCreationGroup();
        // By the end of the creation group the agent has woken and called "initialise"; dropping
        // that leaves only the calls that the test itself causes.
        bridge->calls.clear();
    }
};

TEST_F(AndroidAgentTest, WakingReadsTheBridgeRegistersThenInitialises) {
    // The steps of Wake are repeated here because Wake clears the recorded calls, and those are
    // what this test examines.
    world.BeginCreationGroup();
    auto& a = engine::GameObject::Create("GameServicesManager").AddComponent<AndroidGameServicesManager>();
    world.EndCreationGroup();
    ASSERT_EQ(bridge->Methods(), (std::vector<std::string>{"initialise"}));
    // The order matters because an answer to "initialise" may be handled only by an agent that is
    // already registered.
    EXPECT_TRUE(bridge->calls[0].agentSet) << "initialise after the agent is registered";
    EXPECT_EQ(&GameServices::Agent(), &a);
    EXPECT_EQ(a.SocialName(), "GooglePlay");
    EXPECT_TRUE(a.ExplicitSignInHint());
    ASSERT_EQ(a.m_LeaderboardDefinitions.size(), 3u);
    // Index 2 carries the scope numbers 1 and 2 of the script, which must turn into the global and
    // all-time values.
    const Leaderboard& global = a.m_LeaderboardDefinitions[2];
    EXPECT_EQ(global.PlayerScope, LeaderboardPlayerScope::CollectionGlobal);
    EXPECT_EQ(global.TimeScope, LeaderboardTimeScope::ScoreAllTime);
    EXPECT_EQ(global.TimeBetweenRefreshes, 90);
    EXPECT_EQ(global.m_TimesRefreshed, 0);
}

TEST_F(AndroidAgentTest, BoardListsOfUnequalLengthKeepTheShortest) {
    // One list now has two entries against three in the others, so the third board lacks a refresh
    // time and is left out.
    bridge->fields["leaderboardRefreshSeconds"] = std::vector<int>{30, 60};
    Wake();
    EXPECT_EQ(agent->m_LeaderboardDefinitions.size(), 2u);
}

TEST_F(AndroidAgentTest, BoardsAreFoundByNameAndScopeAndShownOrScoredByIndex) {
    Wake();
    // Without a scope the first board of that name wins, index 1; asking for the global scope
    // passes over it to index 2.
    EXPECT_EQ(agent->GetLeaderboardWithName("Main", std::nullopt), &agent->m_LeaderboardDefinitions[1]);
    EXPECT_EQ(agent->GetLeaderboardWithName("Main", LeaderboardPlayerScope::CollectionGlobal),
              &agent->m_LeaderboardDefinitions[2]);
    EXPECT_EQ(agent->GetLeaderboardWithName("main", std::nullopt), nullptr) << "names compare exactly";
    EXPECT_EQ(agent->IndexOfLeaderboard(&agent->m_LeaderboardDefinitions[2]), 2);
    Leaderboard stranger;
    // A board that is not among the agent's definitions gives -1.
    EXPECT_EQ(agent->IndexOfLeaderboard(&stranger), -1);

    // Of these seven requests, the three that name something unlisted ("Nowhere" twice and
    // "ach.z") must not reach the bridge, which leaves four calls.
    agent->ShowLeaderboard(std::nullopt);
    agent->ShowLeaderboard("Main");
    agent->ShowLeaderboard("Nowhere");
    agent->SubmitScore("Main", 1234, 7);
    agent->SubmitScore("Nowhere", 1, 0);
    agent->SubmitAchievement("ach.c", 50.0, true);
    agent->SubmitAchievement("ach.z", 50.0, true);
    ASSERT_EQ(bridge->Methods(),
              (std::vector<std::string>{"showLeaderboard", "showLeaderboard", "submitScore", "submitAchievement"}));
    // The bridge knows boards by index, and -1 stands for a request that names no board.
    EXPECT_EQ(std::get<int>(bridge->calls[0].args[0]), -1);
    EXPECT_EQ(std::get<int>(bridge->calls[1].args[0]), 1);
    const auto& score = bridge->calls[2].args;
    ASSERT_EQ(score.size(), 3u);
    EXPECT_EQ(std::get<int>(score[0]), 1);
    EXPECT_EQ(std::get<int>(score[1]), 1234);
    EXPECT_EQ(std::get<int>(score[2]), 7);
    const auto& achievement = bridge->calls[3].args;
    // Only the index and the value are passed on; the flag given to SubmitAchievement is not among
    // the arguments.
    ASSERT_EQ(achievement.size(), 2u);
    EXPECT_EQ(std::get<int>(achievement[0]), 2);
    EXPECT_EQ(std::get<double>(achievement[1]), 50.0);
}

TEST_F(AndroidAgentTest, AchievementBatchesSendOnlyListedIdsInTheCallersOrder) {
    Wake();
    agent->SubmitAchievements({{"ach.x", 10.0}, {"ach.y", 20.0}}, true);
    EXPECT_TRUE(bridge->calls.empty()) << "nothing listed, no call";
    // "ach.c" becomes index 2 and "ach.a" index 0, in the order given. The unknown entry is
    // dropped together with its 5.0, so the two lists stay paired: 2 with 100.0 and 0 with 25.0.
    agent->SubmitAchievements({{"ach.c", 100.0}, {"ach.unknown", 5.0}, {"ach.a", 25.0}}, true);
    ASSERT_EQ(bridge->Methods(), (std::vector<std::string>{"submitAchievements"}));
    EXPECT_EQ(std::get<std::vector<int>>(bridge->calls[0].args[0]), (std::vector<int>{2, 0}));
    EXPECT_EQ(std::get<std::vector<double>>(bridge->calls[0].args[1]), (std::vector<double>{100.0, 25.0}));
}

TEST(SignInText, SplitsAtTheFirstAndLastCommas) {
    struct Case {
        const char* text;
        bool ok;
        const char* id;
        const char* name;
        const char* picture;
    };
    // The text is id, name and picture. Splitting at the outer commas lets a name hold commas
    // itself, as in "Ann, Jr.". With a single comma, all that follows it is the name and the
    // picture is empty. A text without a comma or with an empty id is refused.
    const Case cases[] = {
        {"g123,Ann,QUJD", true, "g123", "Ann", "QUJD"},
        {"g123,Ann,", true, "g123", "Ann", ""},
        {"g123,Ann", true, "g123", "Ann", ""},
        {"g123,Ann, Jr.,QUJD", true, "g123", "Ann, Jr.", "QUJD"},
        {",Ann,QUJD", false, "", "", ""},
        {"g123", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const Case& c : cases) {
        const auto s = AndroidGameServicesManager::ParseSignInText(c.text);
        ASSERT_EQ(s.has_value(), c.ok) << c.text;
        // A refused text gives no value, so there are no parts to compare.
        if (!s) continue;
        EXPECT_EQ(s->id, c.id) << c.text;
        EXPECT_EQ(s->name, c.name) << c.text;
        EXPECT_EQ(s->picture, c.picture) << c.text;
    }
}

TEST_F(AndroidAgentTest, SignInsFollowTheBridgeAndTheFirstEverIsRaisedOnce) {
    Wake();
    int success = 0, failed = 0, firstEver = 0, hint = 0;
    auto s1 = AbstractGameServicesManager::AuthenticatedSuccess.Connect([&] { ++success; });
    auto s2 = AbstractGameServicesManager::AuthenticatedFailed.Connect([&] { ++failed; });
    auto s3 = AbstractGameServicesManager::FirstEverAuthenticatedSuccess.Connect([&] { ++firstEver; });
    auto s4 = AbstractGameServicesManager::ExplicitSignInHintChanged.Connect([&] { ++hint; });

    // Without a comma the text cannot be split, so neither the event nor the signed-in state may
    // follow.
    agent->ReceiveMessage("onAuthenticationSuccess", "no-comma");
    EXPECT_EQ(success, 0) << "a malformed text is ignored";
    EXPECT_FALSE(agent->IsLoggedIn());

    // The script starts with the explicit sign-in offered, so this success turns the hint off,
    // which is the one change counted. It also stores 1 under the key that the bridge names in
    // firstTimeLoginKey.
    agent->ReceiveMessage("onAuthenticationSuccess", "g1,Ann,");
    EXPECT_TRUE(agent->IsLoggedIn());
    EXPECT_FALSE(agent->ExplicitSignInHint());
    EXPECT_EQ(success, 1);
    EXPECT_EQ(firstEver, 1);
    EXPECT_EQ(hint, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("gs.first"), 1);

    agent->ReceiveMessage("refreshSignInState", "1");
    EXPECT_EQ(hint, 1) << "no change, no hint event";
    // A repeated success raises its event again, but the stored key holds back the first-ever
    // event, and the player "g1" is not listed twice.
    agent->ReceiveMessage("onAuthenticationSuccess", "g1,Ann,");
    EXPECT_EQ(success, 2);
    EXPECT_EQ(firstEver, 1) << "once per install";
    EXPECT_EQ(agent->m_Players, (std::vector<std::string>{"g1"}));

    // "0" means signed out: the hint comes back on, which is its second change.
    agent->ReceiveMessage("refreshSignInState", "0");
    EXPECT_FALSE(agent->IsLoggedIn());
    EXPECT_TRUE(agent->ExplicitSignInHint());
    EXPECT_EQ(hint, 2);
    agent->ReceiveMessage("onAuthenticationSuccess", "g1,Ann,");
    // A failure arriving while a player is signed in also signs that player out.
    agent->ReceiveMessage("onAuthenticationFailed", "");
    EXPECT_FALSE(agent->IsLoggedIn());
    EXPECT_EQ(failed, 1);
}

// A picture whose header claims 4096 x 4096 pixels: refused before any decoding.
constexpr const char* kHugePicture =
    "iVBORw0KGgoAAAANSUhEUgAAEAAAABAACAYAAADyoyQXAAAAJ0lEQVR42u3BMQEAAADCoPVPbQwfoAAAAAAAAAAAAAAAAAAAAIC7AUABAAHAen3nAAAAAElFTkSuQmCC";

// Adds a player registry to the scripted agent, so a sign-in can be followed from the bridge's
// message to the identity attached to Me.
struct SignedInPlayerTest : AndroidAgentTest {
    // Kept as a shared pointer so that tests can recognise the default picture by identity.
    std::shared_ptr<engine::Texture> fallback = std::make_shared<engine::Texture>(64, 64);
    Kelvane::SocialPlay::AbstractSocialPlayManager* registry = nullptr;

    void SetUp() override {
        AndroidAgentTest::SetUp();
        // The board modes and the default picture are set within the creation group, and the agent
        // is woken only once the registry is complete.
        world.BeginCreationGroup();
        registry = &engine::GameObject::Create("SocialPlayManager")
                        .AddComponent<Kelvane::SocialPlay::AbstractSocialPlayManager>();
        registry->m_LeaderboardModes = {{"Main", false, 1, -1}};
        registry->m_DefaultPlayerTexture = fallback;
        world.EndCreationGroup();
        Wake();
    }
    const Kelvane::SocialPlay::cSocialPlayerData& MyIdentity() const {
        return registry->Me()->GetPlayerData(Kelvane::SocialPlay::eSocialType::SOCIAL_NATIVE);
    }
    static std::string PackagedPicture() {
        // Encoded as base64 because that is how the sign-in text carries a picture. An unreadable
        // file gives an empty string, which the test turns into a failure before it uses it.
        const auto bytes = engine::Files::ReadFile(std::filesystem::path(RB_SOURCE_DIR) / "content" / "default-avatar.png");
        return bytes ? Kelvane::Base::Helpers::Base64::Encode(*bytes) : std::string();
    }
};

TEST_F(SignedInPlayerTest, TheSignedInPlayerJoinsMeWithItsPictureOrTheDefault) {
    const std::string png = PackagedPicture();
    ASSERT_FALSE(png.empty());
    // The cases after the good picture fail at different points: text that is no base64, base64 of
    // bytes that are no image, an image cut off half way, and one whose header claims too large a
    // size. In each the sign-in itself still succeeds, and only the picture falls back to the
    // default.
    const struct {
        std::string picture;
        int width;  // 0: the default picture is kept
    } cases[] = {
        {"", 0},
        {png, 64},
        {"!!not base64!!", 0},
        {Kelvane::Base::Helpers::Base64::Encode(std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}), 0},
        {png.substr(0, png.size() / 2), 0},
        {kHugePicture, 0},
    };
    for (const auto& c : cases) {
        agent->ReceiveMessage("onAuthenticationSuccess", "g1,Ann," + c.picture);
        ASSERT_TRUE(registry->IsConnectedToSocialService(Kelvane::SocialPlay::eSocialType::SOCIAL_NATIVE))
            << c.picture.substr(0, 16);
        // A count of 1 shows that no separate player was made for the signed-in account.
        EXPECT_EQ(registry->GetNumberOfSocialPlayers(), 1) << "the identity attaches to Me";
        EXPECT_EQ(MyIdentity().ID, "g1");
        EXPECT_EQ(MyIdentity().FullName(), "Ann");
        ASSERT_NE(MyIdentity().Avatar(), nullptr);
        if (c.width == 0)
            EXPECT_EQ(MyIdentity().Avatar(), fallback) << c.picture.substr(0, 16);
        else
            EXPECT_EQ(MyIdentity().Avatar()->width(), c.width);
        // Signing out ends each case, so the next sign-in has to attach a new identity with its
        // own picture.
        agent->ReceiveMessage("refreshSignInState", "0");
        EXPECT_FALSE(registry->IsConnectedToSocialService(Kelvane::SocialPlay::eSocialType::SOCIAL_NATIVE))
            << "signing out drops the identity";
        EXPECT_TRUE(agent->m_Players.empty());
    }
}

TEST_F(SignedInPlayerTest, AnotherAccountAfterASignOutGetsItsOwnIdentityAndMyScoresReachTheBoard) {
    agent->ReceiveMessage("onAuthenticationSuccess", "g1,Ann,");
    // The failure serves as the sign-out of the first account; without it g1 would still be signed
    // in when g2 arrives.
    agent->ReceiveMessage("onAuthenticationFailed", "");
    // The first comma ends the id and the last one starts the empty picture, so what lies between,
    // "Bo, Jr", is the name.
    agent->ReceiveMessage("onAuthenticationSuccess", "g2,Bo, Jr,");
    EXPECT_EQ(MyIdentity().ID, "g2");
    EXPECT_EQ(MyIdentity().FullName(), "Bo, Jr") << "a name may hold commas";
    EXPECT_EQ(registry->GetSocialPlayerWithID("g1", true), nullptr) << "the former account is gone";
    EXPECT_EQ(Kelvane::SocialPlay::SocialPlay::Service(Kelvane::SocialPlay::eSocialType::SOCIAL_NATIVE)->Name(),
              "GooglePlay");

    // Drops the calls made so far, so that only those from the score updates are compared.
    bridge->calls.clear();
    registry->UpdateMyScore(1200, "Main", 0, 0);
    // 800 is below the 1200 just set, so it must not cause a second call.
    registry->UpdateMyScore(800, "Main", 0, 0);
    ASSERT_EQ(bridge->Methods(), std::vector<std::string>{"submitScore"}) << "only a better score is sent";
    const auto& args = bridge->calls[0].args;
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(std::get<int>(args[0]), 1) << "board \"Main\" is the second definition";
    EXPECT_EQ(std::get<int>(args[1]), 1200);
    EXPECT_EQ(std::get<int>(args[2]), 0);
}

TEST_F(AndroidAgentTest, TheButtonsDriveTheBridgesSignInAndViews) {
    Wake();
    agent->DoLogInButtonAction();
    agent->DoLogOutButtonAction();
    agent->ShowAchievements();
    // Each button leads to exactly one bridge call, in the order pressed.
    EXPECT_EQ(bridge->Methods(), (std::vector<std::string>{"startSignIn", "startSignOut", "showAchievements"}));
}

}  // namespace

// The agent on the desktop stand-in, with the packaged fields and a device file's player.
struct DesktopGameServicesTest : ::testing::Test {
    testing_support::TempDir dir;
    engine::World world;

    void SetUp() override {
        engine::Files::SetPersistentDataPath(dir.path());
        engine::Files::SetPackagePath(std::filesystem::path(RB_BINARY_DIR) / "content");
        android::DesktopGameServices::Register();
    }
    void TearDown() override { engine::PlayerPrefs::Close(); }

    AndroidGameServicesManager& Wake() {
        world.BeginCreationGroup();
        auto& a = engine::GameObject::Create("GameServicesManager").AddComponent<AndroidGameServicesManager>();
        world.EndCreationGroup();
        return a;
    }
    std::string Record() {
        return engine::Files::ReadText(dir.path() / "device" / "gameservices.jsonl").value_or("");
    }
};

TEST_F(DesktopGameServicesTest, ADevicePlayerIsSignedInSilentlyAFrameAfterWaking) {
    // The device's player has to be known before the agent wakes, because waking starts the silent
    // sign-in.
    device::DeviceFile::Apply(R"({"gameservices": {"player": {"id": "g7", "name": "Ann"}}})", "device.json");
    auto& agent = Wake();
    EXPECT_EQ(agent.SocialName(), "GooglePlay");
    EXPECT_NE(agent.GetLeaderboardWithName("Main", std::nullopt), nullptr);
    EXPECT_EQ(agent.IndexOfAchievementWithName("rb_achievement_dizzy"), 6);
    EXPECT_FALSE(agent.IsLoggedIn()) << "the answer comes a frame later";
    // The answer waits as a message until it is delivered, just as one from the real bridge
    // arrives after the call has returned.
    engine::Messages::DeliverPending();
    EXPECT_TRUE(agent.IsLoggedIn());
    EXPECT_EQ(agent.m_Players, (std::vector<std::string>{"g7"}));

    // The index 6 found above reappears in the record: the call carries one list of indices and
    // one of values, [[6],[50.0]].
    agent.SubmitAchievements({{"rb_achievement_dizzy", 50.0}}, true);
    agent.DoLogOutButtonAction();
    // The sign-out too takes effect only when its message is delivered.
    engine::Messages::DeliverPending();
    EXPECT_FALSE(agent.IsLoggedIn());
    const std::string record = Record();
    EXPECT_NE(record.find(R"("call":"initialise")"), std::string::npos) << record;
    EXPECT_NE(record.find(R"("call":"submitAchievements","args":[[6],[50.0]])"), std::string::npos) << record;
}

TEST_F(DesktopGameServicesTest, WithoutADevicePlayerASignInFails) {
    auto& agent = Wake();
    int failed = 0;
    // Connected after waking but before the first delivery, so the counter covers both the silent
    // attempt and the button. The final count of 1 means that only one of the two raised the
    // failure event.
    auto s = AbstractGameServicesManager::AuthenticatedFailed.Connect([&] { ++failed; });
    engine::Messages::DeliverPending();
    EXPECT_FALSE(agent.IsLoggedIn());
    agent.DoLogInButtonAction();
    engine::Messages::DeliverPending();
    EXPECT_FALSE(agent.IsLoggedIn());
    EXPECT_EQ(failed, 1);
}

TEST_F(DesktopGameServicesTest, TheRegistryMakesTheAgentOnItsChildAndTheDevicePlayerJoinsMe) {
    device::DeviceFile::Apply(R"({"gameservices": {"player": {"id": "g7", "name": "Ann"}}})", "device.json");
    // Called before the registry exists: it arranges for the agent to be made later, when the
    // registry starts.
    AndroidGameServicesManager::AddToSocialPlayManager();
    world.BeginCreationGroup();
    auto& registry =
        engine::GameObject::Create("SocialPlayerManager").AddComponent<Kelvane::SocialPlay::AbstractSocialPlayManager>();
    registry.m_LeaderboardModes = {{"Main", false, 1, -1}};
    world.EndCreationGroup();
    // The creation group has ended but no frame has run, so the registry is there and the agent is
    // not.
    EXPECT_FALSE(GameServices::AgentSet()) << "the agent waits for the registry's start";

    // The first frame starts the registry, which then puts the agent on a child object of its own.
    world.Step(1.f / 60);
    engine::Transform* child = registry.transform().Find("GameServicesManager");
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->gameObject().GetComponent<AndroidGameServicesManager>(), nullptr);
    EXPECT_TRUE(GameServices::AgentSet());
    // Another frame and a delivery are run before the signed-in state is checked, as the device
    // player's sign-in is answered by message.
    world.Step(1.f / 60);
    engine::Messages::DeliverPending();

    EXPECT_TRUE(GameServices::Agent().IsLoggedIn());
    // The device's player joins Me, so the registry still counts one player.
    EXPECT_EQ(registry.GetNumberOfSocialPlayers(), 1);
    EXPECT_EQ(registry.Me()->GetPlayerData(Kelvane::SocialPlay::eSocialType::SOCIAL_NATIVE).ID, "g7");

    registry.UpdateMyScore(300, "Main", 0, 0);
    // "Main" has index 0 in the packaged list, not 1 as in the scripted bridge above; the name is
    // looked up in whatever list the bridge gave.
    EXPECT_NE(Record().find(R"("call":"submitScore","args":[0,300,0])"), std::string::npos) << Record();
    GameServices::Agent().DoLogOutButtonAction();
    // The registry drops the identity in response to the delivered sign-out, so the check has to
    // follow the delivery.
    engine::Messages::DeliverPending();
    EXPECT_FALSE(registry.IsConnectedToSocialService(Kelvane::SocialPlay::eSocialType::SOCIAL_NATIVE));
}
