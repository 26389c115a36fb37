// The consent hub: analytics consent from the purpose string with and without the GDPR, one
// signal per event to the listeners registered then, the crash-reporting wait before the consent
// platform is asked, the load-error retry on resume, and the privacy button.
#include <gtest/gtest.h>

#include <optional>

#include "framework/Privacy/PrivacyHelper.h"
#include "framework/Services/FirebaseInit.h"
#include "platform/android/UrlOpener.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/framework/Privacy/ConsentFixture.h"

namespace {

using Kelvane::Privacy::PrivacyHelper;
using Kelvane::Services::FirebaseInit;
using testing_support::RecordingListener;

// Tests either call the static functions directly, with no hub object, or use StartHub to build a
// root and then step frames. Answers are read through static calls in both cases; only pause and
// resume go to the component.
struct PrivacyHelperTest : testing_support::ConsentFixture {
    // The hub and crash reporting as the root creates them, with the given build settings.
    void StartHub(std::vector<std::string> settings) {
        // The list is flat, each key followed by its value. It is filled, and both services are
        // added, before CreateRoot runs.
        config.settings = std::move(settings);
        FirebaseInit::AddToKelvaneManager();
        PrivacyHelper::AddToKelvaneManager();
        CreateRoot();
    }
    // Usable only after StartHub, because the result of the lookup is dereferenced without a
    // check.
    PrivacyHelper& Hub() const { return *engine::GameObject::Find("PrivacyHelper")->GetComponent<PrivacyHelper>(); }
};

TEST_F(PrivacyHelperTest, AnalyticsConsentFollowsThePurposeStringAndTheGdpr) {
    struct Case {
        std::optional<std::string> purposes;  // nullopt: nothing stored
        bool gdpr;
        std::optional<bool> consent;
    };
    // With the GDPR, a 0 in eighth place or a string of only eight characters means refusal, and
    // so does a blank or missing string. Without it, blank or missing gives no answer at all,
    // while a stored string still counts: a 0 in first place gives false.
    const Case cases[] = {
        {"1111111111", true, true},    {"1111111011", true, false}, {"11111111", true, false},
        {"1111111111", false, true},   {"0111111111", false, false}, {"", false, std::nullopt},
        {"  \t", false, std::nullopt}, {std::nullopt, false, std::nullopt}, {"", true, false},
        {"   ", true, false},          {std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purposes.value_or("(none)") + (c.gdpr ? " with the GDPR" : " without"));
        // The key is deleted for nullopt so that the string stored by the previous case cannot
        // leak into this one.
        if (c.purposes) engine::PlayerPrefs::SetString("IABTCF_PurposeConsents", *c.purposes);
        else engine::PlayerPrefs::DeleteKey("IABTCF_PurposeConsents");
        PrivacyHelper::ReadBuildSettings({{PrivacyHelper::CMPIntegratedKey, "True"}});
        PrivacyHelper::OnCMPDidLoad(c.gdpr ? "True" : "False");
        EXPECT_EQ(PrivacyHelper::AnalyticsConsent(), c.consent);
        EXPECT_EQ(PrivacyHelper::GDPRApplies(), c.gdpr);
        EXPECT_TRUE(PrivacyHelper::CMPLoaded());
    }
}

TEST_F(PrivacyHelperTest, PurposeChecksNeedEveryCharacterToBeOne) {
    // Purposes count from 1, so this string grants 1, 3 and 4 and refuses 2, 5, 6 and 7.
    engine::PlayerPrefs::SetString("IABTCF_PurposeConsents", "1011000");
    PrivacyHelper::ReadBuildSettings({{PrivacyHelper::CMPIntegratedKey, "True"}});
    PrivacyHelper::OnCMPDidLoad("False");
    struct Case {
        std::vector<std::int32_t> purposes;
        bool granted;
    };
    // An empty list is granted, as nothing in it is refused. One refused purpose fails the whole
    // list, as {1, 7} shows, and numbers outside the string, such as 8, 0 and -1, count as
    // refused.
    for (const Case& c : {Case{{}, true}, Case{{1}, true}, Case{{1, 3, 4}, true}, Case{{2}, false},
                          Case{{1, 7}, false}, Case{{8}, false}, Case{{0}, false}, Case{{-1}, false}})
        EXPECT_EQ(PrivacyHelper::ConsentGrantedForTCFPurposes(c.purposes), c.granted) << c.purposes.size();
}

TEST_F(PrivacyHelperTest, OnlyTheExactTrueIntegratesAConsentPlatform) {
    for (const char* value : {"true", "TRUE", "True ", "1", ""}) {
        PrivacyHelper::ReadBuildSettings({{PrivacyHelper::CMPIntegratedKey, value}});
        // The quotes in the message make the trailing space of "True " visible.
        EXPECT_FALSE(PrivacyHelper::CMPIntegrated()) << '"' << value << '"';
    }
    // A missing key must also switch integration off.
    PrivacyHelper::ReadBuildSettings({});
    EXPECT_FALSE(PrivacyHelper::CMPIntegrated());
    PrivacyHelper::ReadBuildSettings({{PrivacyHelper::CMPIntegratedKey, "True"}});
    EXPECT_TRUE(PrivacyHelper::CMPIntegrated());
}

TEST_F(PrivacyHelperTest, WithoutAConsentPlatformEachEarlyListenerHearsNotIntegratedOnceAtStart) {
    RecordingListener early, late;
    PrivacyHelper::RegisterListener(&early);
    // Registering the same listener twice must not make it hear the signal twice.
    PrivacyHelper::RegisterListener(&early);
    std::vector<std::string> opened;
    // The opener records the address instead of opening it. It holds a reference to the local
    // list, so it is removed before the test ends.
    android::UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Only the policy address is set; leaving out the integration key is what selects the path
    // without a consent platform.
    StartHub({PrivacyHelper::PolicyURLKey, "https://privacy.example.invalid/"});
    Step(3);
    PrivacyHelper::RegisterListener(&late);
    Step(3);

    EXPECT_EQ(early.heard, std::vector<std::string>{"NotIntegrated"});
    EXPECT_TRUE(late.heard.empty()) << "a signal is never replayed";
    EXPECT_EQ(PrivacyHelper::AnalyticsConsent(), std::nullopt);
    EXPECT_EQ(PrivacyHelper::GDPRApplies(), std::nullopt);
    EXPECT_EQ(Count("consent", "requestConsentInfoUpdate"), 0);
    EXPECT_EQ(Count("consent", "readIABString"), 0);
    // With no platform to show a form, the button opens the policy address.
    PrivacyHelper::PerformPrivacyButtonAction();
    EXPECT_EQ(opened, std::vector<std::string>{"https://privacy.example.invalid/"});
    android::UrlOpener::SetOpener(nullptr);
}

// One crash-check result and whether crash reporting should then be initialised and told of the
// consent. The status also becomes the test name's suffix, so it may hold only letters, digits and
// underscores.
struct CrashCheckCase {
    const char* status;
    bool crashHearsConsent;
};
struct PrivacyHelperCrashCheckTest : PrivacyHelperTest, ::testing::WithParamInterface<CrashCheckCase> {};

TEST_P(PrivacyHelperCrashCheckTest, TheConsentPlatformIsAskedOnceCrashReportingHasCheckedWhateverItFound) {
    Device({{"crash", GetParam().status}, {"consent", {{"gdpr", true}, {"answer", "accept"}}}});
    RecordingListener listener;
    PrivacyHelper::RegisterListener(&listener);
    StartHub({PrivacyHelper::CMPIntegratedKey, "True"});
    // Runs the world directly because Step would first wait for the check to finish.
    world.Run(2, 1 / 60.f);
    EXPECT_EQ(Count("consent", "requestConsentInfoUpdate"), 0) << "not before the check has finished";
    Step(4);

    // From here to the consent answer the expectations are the same for both statuses: a failed
    // check must not hold back the consent request or its signal.
    EXPECT_EQ(Count("consent", "requestConsentInfoUpdate"), 1);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"Loaded"});
    EXPECT_EQ(PrivacyHelper::GDPRApplies(), true);
    EXPECT_EQ(PrivacyHelper::AnalyticsConsent(), true);
    EXPECT_EQ(FirebaseInit::SuccessfullyInitialised(), GetParam().crashHearsConsent);
    EXPECT_EQ(Count("crash", "setConsent"), GetParam().crashHearsConsent ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Statuses, PrivacyHelperCrashCheckTest,
                         ::testing::Values(CrashCheckCase{"Available", true}, CrashCheckCase{"UnavailableMissing", false}),
                         [](const auto& info) { return std::string(info.param.status); });

TEST_F(PrivacyHelperTest, ALoadErrorTellsNobodyUntilAResumeAsksAgain) {
    // The load error is applied once and the file is not changed later, yet the request made on
    // resume is expected to load.
    Device({{"consent", {{"gdpr", true}, {"answer", "reject"}, {"load_error", true}}}});
    RecordingListener listener;
    PrivacyHelper::RegisterListener(&listener);
    StartHub({PrivacyHelper::CMPIntegratedKey, "True"});
    Step(4);
    EXPECT_TRUE(PrivacyHelper::CMPLoadError());
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(PrivacyHelper::CMPLoaded());

    Hub().OnApplicationPause(true);
    // The one request counted here is the one made at start.
    EXPECT_EQ(Count("consent", "requestConsentInfoUpdate"), 1) << "nothing is done on pause";
    Hub().OnApplicationPause(false);
    Step(2);
    // This second resume finds the error already cleared, so the count must stay at 2.
    Hub().OnApplicationPause(false);
    Step(2);
    EXPECT_EQ(Count("consent", "requestConsentInfoUpdate"), 2) << "one retry, and none without a new error";
    EXPECT_EQ(listener.heard, std::vector<std::string>{"Loaded"});
    EXPECT_EQ(PrivacyHelper::AnalyticsConsent(), false);
}

TEST_F(PrivacyHelperTest, ThePrivacyOptionsFormReReadsTheStringAndTellsEveryListenerAgain) {
    Device({{"consent", {{"gdpr", true}, {"answer", "reject"}}}});
    RecordingListener listener;
    PrivacyHelper::RegisterListener(&listener);
    StartHub({PrivacyHelper::CMPIntegratedKey, "True"});
    Step(4);
    EXPECT_EQ(PrivacyHelper::AnalyticsConsent(), false);

    // The player changes their mind in the form.
    Device({{"consent", {{"gdpr", true}, {"answer", "accept"}}}});
    // With a platform integrated, the button presents the options form instead of opening an
    // address.
    PrivacyHelper::PerformPrivacyButtonAction();
    Step(2);
    EXPECT_EQ(Count("consent", "presentPrivacyOptionsForm"), 1);
    // One signal comes from the load at start and one from the completed form; a listener is told
    // again even though it has already heard.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Loaded", "Loaded"}));
    EXPECT_EQ(PrivacyHelper::AnalyticsConsent(), true);
}

// Removes another listener, and registers a third, while it hears a signal.
struct MeddlingListener : RecordingListener {
    // Both pointers are borrowed, so the listeners they name must stay alive while signals are
    // being sent.
    Kelvane::Privacy::IConsentListener* victim = nullptr;
    Kelvane::Privacy::IConsentListener* newcomer = nullptr;
    void OnCMPLoaded() override {
        RecordingListener::OnCMPLoaded();
        // Both changes happen while the hub is still going through its listeners, so its loop has
        // to tolerate removal and addition midway.
        PrivacyHelper::UnregisterListener(victim);
        PrivacyHelper::RegisterListener(newcomer);
    }
};

TEST_F(PrivacyHelperTest, ASignalSkipsListenersRemovedDuringItAndTellsNoneAddedDuringIt) {
    struct Case {
        bool victimFirst;
        std::vector<std::string> victimHears;
    };
    // Registration order decides the outcome. With the meddler first, the victim is removed before
    // its turn and hears nothing; with the victim first, it has already heard once.
    for (const Case& c : {Case{false, {}}, Case{true, {"Loaded"}}}) {
        SCOPED_TRACE(c.victimFirst ? "removed after hearing" : "removed before hearing");
        // Starts each round from fresh static state, since the previous round's listeners were
        // locals that no longer exist.
        PrivacyHelper::ResetStatics();
        RecordingListener victim, newcomer;
        MeddlingListener meddler;
        meddler.victim = &victim;
        meddler.newcomer = &newcomer;
        if (c.victimFirst) PrivacyHelper::RegisterListener(&victim);
        PrivacyHelper::RegisterListener(&meddler);
        if (!c.victimFirst) PrivacyHelper::RegisterListener(&victim);
        PrivacyHelper::ReadBuildSettings({{PrivacyHelper::CMPIntegratedKey, "True"}});
        PrivacyHelper::OnCMPDidLoad("False");
        EXPECT_EQ(victim.heard, c.victimHears);
        EXPECT_TRUE(newcomer.heard.empty());
        // The second signal makes the meddler remove the victim and add the newcomer once more;
        // neither repeat may have an effect, so the newcomer still hears just one signal.
        PrivacyHelper::OnPrivacyOptionsComplete("");
        EXPECT_EQ(newcomer.heard, std::vector<std::string>{"Loaded"}) << "heard from the next signal on";
        EXPECT_EQ(meddler.heard.size(), 2u);
    }
}

}  // namespace
