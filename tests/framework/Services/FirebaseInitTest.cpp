// Crash reporting's start-up: the consent types it sets from the purpose string, which log lines it
// reports, and the remote-configuration and installation-id services to fake consumers.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <thread>

#include "framework/Runtime/KelvaneMain.h"
#include "framework/Services/FirebaseInit.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/UnhandledException.h"
#include "tests/framework/Privacy/ConsentFixture.h"

namespace {

using Kelvane::Privacy::PrivacyHelper;
using Kelvane::Services::FirebaseInit;
using json = nlohmann::json;

struct FirebaseInitTest : testing_support::ConsentFixture {
    // Whatever start-up itself must see, such as `Device` answers or queued callbacks, has to be
    // in place before this call. The result is dereferenced unchecked, so it relies on the
    // component's object still existing after the steps.
    FirebaseInit& StartCrashReporting() {
        FirebaseInit::AddToKelvaneManager();
        CreateRoot();
        Step(3);
        return *engine::GameObject::Find("FirebaseInit")->GetComponent<FirebaseInit>();
    }
};

TEST_F(FirebaseInitTest, TheConsentTypesFollowTheirPurposesAndRefusedAnalyticsStopsCollection) {
    struct Case {
        const char* purposes;
        bool gdpr;
        json consent;           // null: no consent map set
        json collection;        // the collection switches, in order
    };
    const json granted = "granted", denied = "denied";
    // Builds the expected consent map in the order analytics, ad storage, user data,
    // personalisation, so that a row below reads as four answers.
    const auto map = [](json a, json b, json c, json d) {
        return json{{"analytics_storage", a}, {"ad_storage", b}, {"ad_user_data", c}, {"ad_personalization", d}};
    };
    // Purposes count from the left, starting at 1. In "1000001000" purposes 1 and 7 are given,
    // which grants the first three types but not personalisation; "0111111111" lacks purpose 1 and
    // grants personalisation alone. Collection is first switched on, and a switch to false follows
    // in the rows that have a denied type. Without the GDPR, no consent map is set and collection
    // just goes on.
    const Case cases[] = {
        {"1000001000", true, map(granted, granted, granted, denied), json::array({true, false})},
        {"1111111111", true, map(granted, granted, granted, granted), json::array({true})},
        {"0111111111", true, map(denied, denied, denied, granted), json::array({true, false})},
        {"", true, map(denied, denied, denied, denied), json::array({true, false})},
        {"", false, nullptr, json::array({true})},
    };
    StartCrashReporting();
    ASSERT_TRUE(FirebaseInit::SuccessfullyInitialised());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.purposes) + (c.gdpr ? " with the GDPR" : " without"));
        // One start-up serves all the rows and the record keeps growing, so the sizes taken here
        // mark where this row's calls begin.
        const auto consentBefore = Args("crash", "setConsent").size();
        const auto collectionBefore = Args("crash", "setAnalyticsCollectionEnabled").size();
        // The purpose string is stored before the load signal below, so that the signal finds this
        // row's string and not the previous one.
        engine::PlayerPrefs::SetString("IABTCF_PurposeConsents", c.purposes);
        PrivacyHelper::ReadBuildSettings({{PrivacyHelper::CMPIntegratedKey, "True"}});
        PrivacyHelper::OnCMPDidLoad(c.gdpr ? "True" : "False");

        const auto consent = Args("crash", "setConsent");
        if (c.consent.is_null()) {
            EXPECT_EQ(consent.size(), consentBefore);
        } else {
            // Asserted rather than expected, because `back()` would otherwise read an earlier
            // row's map, or an empty list.
            ASSERT_EQ(consent.size(), consentBefore + 1);
            EXPECT_EQ(consent.back().at(0), c.consent);
        }
        json switches = json::array();
        const auto collection = Args("crash", "setAnalyticsCollectionEnabled");
        // Gathers just the switches added since the baseline, in call order, so [true, false] is
        // told apart from [false, true].
        for (auto i = collectionBefore; i < collection.size(); ++i) switches.push_back(collection[i].at(0));
        EXPECT_EQ(switches, c.collection);
    }
}

TEST_F(FirebaseInitTest, NotIntegratedSwitchesCollectionOn) {
    StartCrashReporting();
    PrivacyHelper::ReadBuildSettings({});
    PrivacyHelper::SignalCMPLoaded();
    // The whole record is compared, so this also shows that start-up alone switches nothing: the
    // single call comes from the signal.
    EXPECT_EQ(Args("crash", "setAnalyticsCollectionEnabled"), std::vector<json>{json::array({true})});
    EXPECT_TRUE(Args("crash", "setConsent").empty());
}

TEST_F(FirebaseInitTest, LoggedAssertsAndExceptionsAreReportedWithTheLoggedStackAndOtherLinesAreNot) {
    StartCrashReporting();
    engine::Log::Error("a plain error");
    engine::Log::Warning("a warning");
    engine::Log::Info("a line");
    // Raised on the event directly so that the test can choose both the stack text and the log
    // type.
    engine::Log::MessageReceived.Raise("a failed assert", "at Game.Update()", engine::LogType::Assert);
    engine::Log::MessageReceived.Raise("boom", "at Store.Buy()", engine::LogType::Exception);

    // Comparing the complete list covers both halves of the rule: the error, warning and info
    // lines left no entry, and the two reported lines kept their order, each with its own stack.
    EXPECT_EQ(Args("crash", "recordException"),
              (std::vector<json>{json::array({"LoggedAssert", "a failed assert", "at Game.Update()"}),
                                 json::array({"LoggedException", "boom", "at Store.Buy()"})}));
}

TEST_F(FirebaseInitTest, AFailedCheckHooksNothingUpButStillRunsTheWaitingCallbacksOnce) {
    // The device's answer must be set before start-up, since that is when the check is made.
    Device({{"crash", "UnavailableUpdaterequired"}});
    int ran = 0;
    FirebaseInit::WhenInitialised([&] { ++ran; });
    auto& crashReporting = StartCrashReporting();
    engine::Log::MessageReceived.Raise("boom", "", engine::LogType::Exception);
    // Adds 10 where the queued callback adds 1, so the sum tells them apart: 11 means one run of
    // each, while 12 would mean that the queued one ran twice.
    FirebaseInit::WhenInitialised([&] { ran += 10; });

    EXPECT_EQ(ran, 11) << "queued once, and at once after the check";
    EXPECT_FALSE(FirebaseInit::SuccessfullyInitialised());
    EXPECT_TRUE(Args("crash", "recordException").empty());
    int value = 0;
    // After a failed check the lookup reports that nothing was found, so callers have to keep a
    // value of their own.
    EXPECT_FALSE(crashReporting.TryGetValue("anything", value));
}

using FirebaseInitDeathTest = FirebaseInitTest;

// The alias gives the suite a name ending in DeathTest, and GoogleTest runs such suites ahead of
// the others. The handler is installed inside the death statement, so it changes the child process
// and not this one. An exception that leaves a `std::thread` function ends in `std::terminate`, so
// the `join` never returns normally.
TEST_F(FirebaseInitDeathTest, AnExceptionNothingCatchesOnAnyThreadIsReportedBeforeTheProcessEnds) {
    StartCrashReporting();
    ASSERT_TRUE(FirebaseInit::SuccessfullyInitialised());
    // The child shares the data folder, so its report is read back here.
    EXPECT_DEATH(
        {
            engine::UnhandledException::Install();
            std::thread([] { throw std::runtime_error("escaped the worker"); }).join();
        },
        "");
    const auto reports = Args("crash", "recordException");
    // Asserted first because the lines below index the entry. Exactly one report also shows that
    // the escape is not recorded twice.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].at(1), "escaped the worker");
    EXPECT_EQ(reports[0].at(2), "") << "no logged stack: the exception's own";
}

// Takes down what a refresh offers. The optionals stay empty when a lookup finds nothing, which
// keeps "not found" apart from a found 0 or false.
struct FakeRemoteConfigConsumer : Kelvane::Base::Runtime::IRemoteConfigConsumer {
    std::map<std::string, std::any> defaults{{"levelCap", 5}, {"showBanner", true}};
    int refreshed = 0;
    std::optional<int> levelCap;
    std::optional<bool> showBanner;
    // Starts as true so that a false afterwards proves `Refresh` really asked for the missing key.
    bool missingFound = true;
    const std::map<std::string, std::any>& Defaults() const override { return defaults; }
    void Refresh(const Kelvane::Base::Runtime::IRemoteConfig& config) override {
        ++refreshed;
        int cap = 0;
        bool banner = false;
        if (config.TryGetValue("levelCap", cap)) levelCap = cap;
        if (config.TryGetValue("showBanner", banner)) showBanner = banner;
        // Reuses `cap` just as a place for the result. `levelCap` was copied above, so this lookup
        // cannot disturb it.
        missingFound = config.TryGetValue("missing", cap);
    }
};

// Successes and failures go into one list, so a single comparison checks the number, the order and
// the absence of failures.
struct FakeInstallIdConsumer : Kelvane::Base::Runtime::IAppInstanceIdConsumer {
    std::vector<std::string> ids;
    void Refresh(const std::string& id) override { ids.push_back(id); }
    void RefreshFailed() override { ids.push_back("(failed)"); }
};

TEST_F(FirebaseInitTest, ConnectedConsumersGetTheFetchedConfigurationAndTheInstallationId) {
    using Kelvane::Base::Runtime::KelvaneMain;
    // The device supplies `levelCap` alone. Its 9 must win over the consumer's default of 5, while
    // `showBanner` has to fall back to the default true.
    Device({{"remote_config", {{"levelCap", 9}}}});
    auto remote = std::make_shared<FakeRemoteConfigConsumer>();
    auto installId = std::make_shared<FakeInstallIdConsumer>();
    // This consumer is connected before start-up and the configuration consumer after it, so the
    // test covers both orders of connecting.
    KelvaneMain::AppInstanceIdOutlet.SetConsumer(installId);
    StartCrashReporting();
    KelvaneMain::RemoteConfigOutlet.SetConsumer(remote);
    // Leaves the fetch enough steps to finish; the checks below read its results.
    Step(10);

    EXPECT_EQ(remote->refreshed, 1);
    EXPECT_EQ(remote->levelCap, 9) << "the fetched value";
    EXPECT_EQ(remote->showBanner, true) << "the consumer's default";
    EXPECT_FALSE(remote->missingFound);
    // The fetched value is passed on as a user property in text form, "9". The default
    // `showBanner` is not, as the list holds nothing else.
    EXPECT_EQ(Args("crash", "setUserProperty"), std::vector<json>{json::array({"levelCap", "9"})});
    EXPECT_EQ(Count("crash", "fetch"), 1);
    EXPECT_EQ(installId->ids, (std::vector<std::string>{"desktop-installation", "desktop-installation"}))
        << "asked at once, and again after the fetch";
}

}  // namespace
