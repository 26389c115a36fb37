// The framework's analytics manager: play time across pauses, breaks and a clock set back; the
// play-time buckets; name sanitising; events held back while the service is off; the service
// started once over any number of consent signals.
#include "framework/Analytics/AbstractAnalyticsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <optional>
#include <tuple>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/Analytics/GAInit.h"
#include "framework/Privacy/PrivacyHelper.h"
#include "framework/Runtime/KelvaneConfig.h"
#include "framework/Runtime/KelvaneManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ConsentSignal.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using Kelvane::Analytics::AbstractAnalyticsManager;
using Kelvane::Privacy::PrivacyHelper;

// Counts how often the enabled hook runs, so a test can tell a real switch-on from a repeated
// consent signal.
struct Manager : AbstractAnalyticsManager {
    int enabledHooks = 0;
    void OnGameAnalyticsEnabled() override { ++enabledHooks; }
};

// Gives each test its own data directory and a clock that moves only through Pass(), so sessions
// of minutes or hours need no waiting and the expected seconds are exact.
struct AnalyticsTest : ::testing::Test {
    testing_support::TempDir data;
    engine::TimePoint now = engine::TimePoint{std::chrono::sys_days{std::chrono::year{2026} / 3 / 1}};

    void SetUp() override {
        engine::Files::SetPersistentDataPath(data.path());
        // The clock source holds a pointer to this fixture, so TearDown must remove it before the
        // fixture is destroyed.
        engine::Clock::SetSource([this] { return now; });
    }
    void TearDown() override { engine::Clock::SetSource(nullptr); }

    // A negative span sets the clock back, which several tests use.
    void Pass(std::chrono::milliseconds span) { now += span; }

    // The calls written to device/analytics.jsonl, as "name" or "name:first argument".
    std::vector<std::string> Calls() const {
        // The calls come back in the order they were written. If the file does not exist, the loop
        // ends at once and the list is empty.
        std::vector<std::string> calls;
        std::ifstream in(data.path() / "device" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            std::string call = j["call"];
            // A first argument that is not a string is left out, and the call then appears by its
            // name alone.
            if (!j["args"].empty() && j["args"][0].is_string()) call += ":" + j["args"][0].get<std::string>();
            calls.push_back(call);
        }
        return calls;
    }
    static std::string PlayTime() { return engine::PlayerPrefs::GetString(AbstractAnalyticsManager::PlayTimeBackupKey); }
};

TEST_F(AnalyticsTest, PlayTimeGrowsByWholeSecondsAndShortBreaksCount) {
    struct Case {
        const char* name;
        std::chrono::milliseconds breakSpan;  // between the first pause and the next resume
        std::chrono::milliseconds secondSession;
        const char* expected;  // "PLAY_TIME" after the second pause
    };
    // In the first case the break counts: 100.7 + 59 + 10 is 169.7 seconds, stored as 169. In the
    // other two the second session starts afresh on the stored total, 100 + 10, so the break and
    // the lost 0.7 seconds are left out.
    const std::vector<Case> cases = {
        {"59 s break continues the session", 59s, 10s, "169"},
        {"60 s break starts a new session", 60s, 10s, "110"},
        {"a clock set back is no negative play", -3600s, 10s, "110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the total stored by one case would be added to the next.
        engine::PlayerPrefs::DeleteAll();
        Manager manager;
        manager.StartSession();
        Pass(100700ms);
        manager.OnApplicationPause(true);
        EXPECT_EQ(PlayTime(), "100");
        Pass(c.breakSpan);
        manager.OnApplicationPause(false);
        Pass(c.secondSession);
        manager.OnApplicationPause(true);
        EXPECT_EQ(PlayTime(), c.expected);
    }
}

TEST_F(AnalyticsTest, ASessionWithTheClockSetBackStoresNothingNegative) {
    engine::PlayerPrefs::SetString(AbstractAnalyticsManager::PlayTimeBackupKey, "40");
    Manager manager;
    manager.StartSession();
    // The clock now reads two hours before the session began. The session counts as zero seconds,
    // so the stored 40 neither shrinks nor is lost.
    Pass(-7200s);
    EXPECT_EQ(manager.SessionPlayTime(), 0);
    EXPECT_EQ(manager.TotalPlayTime(), 40);
    manager.EndSession();
    EXPECT_EQ(PlayTime(), "40");
}

TEST_F(AnalyticsTest, AnUnreadableStoredPlayTimeCountsAsZeroAndIsOverwritten) {
    // The parse is strict: signs, a leading space, a trailing unit and a number too large for 64
    // bits each make the whole text count as zero, with no partial reading such as 12 from "12s".
    for (const char* stored : {"", "-5", " 12", "12s", "+3", "99999999999999999999999"}) {
        SCOPED_TRACE(stored);
        engine::PlayerPrefs::SetString(AbstractAnalyticsManager::PlayTimeBackupKey, stored);
        Manager manager;
        EXPECT_EQ(manager.TotalPlayTime(), 0);
        manager.StartSession();
        Pass(7s);
        manager.EndSession();
        EXPECT_EQ(PlayTime(), "7");
    }
}

TEST_F(AnalyticsTest, TotalPlayTimeFallsIntoTheFirstBucketAboveIt) {
    // A bucket's lower bound belongs to it: 14 is still below 15 seconds, while 15 opens the next
    // bucket. 259200 seconds is exactly three days, and one second less stays in "2-3 days".
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "< 15 seconds"},   {14, "< 15 seconds"},       {15, "15-30 seconds"},    {3599, "45-60 mins"},
        {3600, "1-2 hours"},   {259199, "2-3 days"},       {259200, "3+ days"},      {9000000, "3+ days"},
    };
    for (const auto& [seconds, name] : cases) EXPECT_EQ(AbstractAnalyticsManager::TimePlayedCategory(seconds), name) << seconds;

    // The bucket is chosen from the stored total plus the running session, here 10 + 6 = 16
    // seconds. Either part alone would fall below 15.
    engine::PlayerPrefs::SetString(AbstractAnalyticsManager::PlayTimeBackupKey, "10");
    Manager manager;
    manager.StartSession();
    Pass(6s);
    EXPECT_EQ(manager.TimePlayedCategory(), "15-30 seconds");
}

TEST_F(AnalyticsTest, SanitiseNameKeepsLettersAndDigitsInLowerCase) {
    // Replacement works byte by byte. The accented letter takes two bytes in UTF-8, so it leaves
    // two underscores.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"Consumable", "_", "consumable"},
        {"Non Consumable", "_", "non_consumable"},
        {"GEM-pack 2", "", "gempack2"},
        {"caf\xc3\xa9", "_", "caf__"},
    };
    for (const auto& [name, replacement, expected] : cases)
        EXPECT_EQ(AbstractAnalyticsManager::SanitiseName(name, replacement), expected) << name;
}

TEST_F(AnalyticsTest, EventsReachTheServiceOnlyWhileItIsOn) {
    Manager manager;
    // Events sent before the service is on are dropped, not queued: neither this one nor the
    // notification choice after it appears in the expected calls.
    manager.NewDesignEvent("Before");
    manager.LogNotificationsAllowed(false, false);
    testing_support::SignalAnalyticsConsent(false);
    manager.OnCMPLoaded();
    manager.NewDesignEvent("Refused");
    manager.NewBusinessEvent("IAP", 1, "gems", "IAP", "consumable");
    manager.NewResourceEvent(analytics::ResourceFlowType::Source, "gems", 10, "IAP", "gems");
    EXPECT_FALSE(manager.GameAnalyticsEnabled());
    EXPECT_FALSE(Kelvane::Analytics::GAInit::IsInitialised());

    // This switches the service on although the last consent signal was a refusal. The calls that
    // follow are the first to be recorded.
    manager.OnCMPNotIntegrated();
    manager.LogNotificationsAllowed(false, false);
    manager.LogNotificationsAllowed(true, true);
    manager.LogNotificationsAllowed(true, false);
    manager.NewProgressionEvent(analytics::ProgressionStatus::Complete, "Run", 12);
    // The whole list is compared, so order and repeats matter: the three reporting switches are
    // set both before and after setup. "Ignored" appears once although it was logged twice,
    // because the first time the service was off.
    const std::vector<std::string> expected = {
        "setEnabledErrorReporting",    "setEnabledFpsHistogram",       "setEnabledFpsCriticalEvents", "setup",
        "setEnabledErrorReporting",    "setEnabledFpsHistogram",       "setEnabledFpsCriticalEvents",
        "design:Notification:Choice:Ignored", "design:Notification:Choice:Enabled",
        "design:Notification:Choice:Disabled", "progression:Complete"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(AnalyticsTest, TheServiceStartsOnceAndTheHookRunsOnEachSwitchOn) {
    struct Step {
        std::optional<bool> consent;
        bool enabled;
        int hooks;
    };
    Manager manager;
    // Consent turns the service on and runs the hook. A signal without a value changes nothing, a
    // refusal turns the service off without the hook, and renewed consent runs the hook a second
    // time.
    const std::vector<Step> steps = {{true, true, 1}, {std::nullopt, true, 1}, {false, false, 1}, {true, true, 2}};
    for (const Step& step : steps) {
        testing_support::SignalAnalyticsConsent(step.consent);
        manager.OnCMPLoaded();
        EXPECT_EQ(manager.GameAnalyticsEnabled(), step.enabled);
        EXPECT_EQ(manager.enabledHooks, step.hooks);
    }
    const auto calls = Calls();
    // The service was switched on twice, yet setup must be recorded once; switching back on does
    // not set it up again.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setup"), 1);
}

TEST_F(AnalyticsTest, TheServiceGetsItsKeysOnlyWhenBothAreSetAndNoKeyIsWrittenOrLogged) {
    using Kelvane::Analytics::GAInit;
    using Kelvane::Base::Runtime::KelvaneConfig;
    using Kelvane::Base::Runtime::KelvaneManager;
    const std::string gameKey = "gk-0123456789abcdef", secretKey = "sk-fedcba9876543210";
    struct Case {
        const char* name;
        // A flat list in which setting names and their values alternate.
        std::vector<std::string> settings;
        bool started;
    };
    const std::vector<Case> cases = {
        {"both keys", {GAInit::kGameKeySetting, gameKey, GAInit::kSecretKeySetting, secretKey}, true},
        {"game key only", {GAInit::kGameKeySetting, gameKey}, false},
        {"blank secret key", {GAInit::kGameKeySetting, gameKey, GAInit::kSecretKeySetting, ""}, false},
        {"no keys", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is appended to one file, so it is removed to keep an earlier case's start out
        // of this one's result.
        std::filesystem::remove_all(data.path() / "device");
        // Both classes keep static state that outlives the world, so it is cleared before each
        // case; otherwise Initialise() could find itself already done.
        KelvaneManager::ResetStatics();
        GAInit::ResetStatics();
        engine::World world;
        KelvaneConfig config;
        config.settings = c.settings;
        auto& root = engine::GameObject::Create("KelvaneManager");
        // The object stays inactive while the component is added and given its config, so the
        // config is in place by the time the object is activated.
        root.SetActive(false);
        root.AddComponent<KelvaneManager>().config = &config;
        root.SetActive(true);

        testing_support::LogCapture log;
        bool announced = false;
        auto subscription = GAInit::Initialised.Connect([&](bool success) { announced = success; });
        GAInit::Initialise();
        // Initialisation is announced as a success even when keys are missing. Only the underlying
        // service's own flag, checked below, tells whether it really started.
        EXPECT_TRUE(announced);
        EXPECT_TRUE(GAInit::IsInitialised());
        EXPECT_EQ(analytics::GameAnalytics::IsInitialized(), c.started);
        EXPECT_EQ(log.Count("analytics keys are missing"), c.started ? 0 : 1);

        std::ifstream in(data.path() / "device" / "analytics.jsonl");
        const std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(record.find("initialize") != std::string::npos, c.started);
        // Both keys are searched for in all cases, including the one with a game key alone, where
        // the warning about missing keys must not quote the key it did find.
        for (const std::string& key : {gameKey, secretKey}) {
            EXPECT_EQ(record.find(key), std::string::npos);
            for (const auto& line : log.lines()) EXPECT_EQ(line.message.find(key), std::string::npos);
        }
        // The service's started flag is static as well. Left set by the first case, it would fail
        // the next one, which expects no start.
        analytics::GameAnalytics::ResetForTests();
    }
}

TEST_F(AnalyticsTest, ASecondManagerIsReportedAndTakesOver) {
    testing_support::LogCapture log;
    Manager first;
    {
        Manager second;
        EXPECT_TRUE(log.Contains("AnalyticsManager already initialised"));
        EXPECT_EQ(AbstractAnalyticsManager::Instance(), &second);
    }
    // The newer manager clears the instance when it is destroyed. The first one is still alive
    // here but does not become the instance again.
    EXPECT_EQ(AbstractAnalyticsManager::Instance(), nullptr);
}

}  // namespace
