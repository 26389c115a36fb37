// The advert bridge against the real advert library: one initialisation over two consent signals
// with the install id, the drain of the library's queue, texts across the C boundary, one lookup
// per function, and a missing file or function.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/Runtime/KelvaneMain.h"
#include "tests/modules/AdFramework/AdFrameworkFixture.h"
#include "tests/support/ConsentSignal.h"
#include "tests/support/LogCapture.h"

namespace {

using Kelvane::Privacy::PrivacyHelper;
using json = nlohmann::json;

// Runs the bridge against the library's own record: calls are read back from its device file, and
// messages from the texts kept beside the manager. A test creates the manager, which attaches the
// bridge and makes the preInit call, then initialises by a consent signal or OnCMPNotIntegrated,
// then steps the world so that drains and messages can arrive. The numbers passed to QueueMessage
// are zero-based positions among the eight method names given to setRewardCallbacks, so
// RewardGiven is 1 and AdvertHasAudio is 4.
constexpr int kRewardGiven = 1, kRewardOfferWallGiven = 2, kAdvertHasAudio = 4;

struct AdFrameworkInterfaceTest : testing_support::AdFrameworkFixture {};

TEST_F(AdFrameworkInterfaceTest, TwoConsentSignalsInitialiseTheLibraryOnceWithTheInstallId) {
    engine::PlayerPrefs::SetString("IABTCF_PurposeConsents", "1111111111");
    CreateManager();
    testing_support::SignalConsentLoaded(true);
    testing_support::SignalConsentLoaded(true);
    // Initialising only makes a drain due; without this frame drainMessageQueue would be absent
    // from the list below.
    Step();

    // The whole list is compared, so a second init from the second signal would fail here as
    // surely as a wrong order.
    EXPECT_EQ(RecordedCalls(),
              (std::vector<std::string>{"preInit", "init", "setRewardCallbacks", "setListenToReachability",
                                        "drainMessageQueue"}));
    const std::string uuid = Kelvane::Base::Runtime::KelvaneMain::GetUniqueIdentifier();
    EXPECT_EQ(Recorded("init"), json::array({"AdFrameworkManager", json::object(), uuid}));
    // The object's name comes first, then one text per member; a member without a method is
    // registered as an empty text, not left out, which keeps the positions fixed.
    EXPECT_EQ(Recorded("setRewardCallbacks"),
              json::array({"AdFrameworkManager", "RewardQueuedCallback", "RewardGivenCallback", "", "",
                           "AdvertHasAudioCallback", "BannerAdvertOpenedCallback", "", ""}));
    EXPECT_EQ(Recorded("setListenToReachability"), json::array({1}));
    EXPECT_TRUE(Bridge().InitialiseCalled());
}

TEST_F(AdFrameworkInterfaceTest, TheInstallIdLeavesOnlyWithConsentToStoreOnTheDevice) {
    struct Case {
        const char* purposes;  // null: nothing stored
        bool idSent;
    };
    // The second case differs from the first in its leading digit alone, which shows that this
    // digit decides whether the id is sent.
    for (const Case& c : {Case{"1111111111", true}, Case{"0111111111", false}, Case{"", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.purposes ? c.purposes : "(none)");
        // Attach throws while a manager is bound, so the binding has to be dropped before the next
        // case creates its own.
        AdFrameworkInterface::ResetStatics();
        // Recorded returns the first matching call, so a record left from the case before would
        // answer with that case's init.
        std::filesystem::remove_all(data.path() / "device");
        // Bridge() finds the manager by its object's name, so the old object must be gone before a
        // new one takes the same name.
        if (auto* old = engine::GameObject::Find("AdFrameworkManager")) engine::Destroy(*old);
        Step();
        if (c.purposes) engine::PlayerPrefs::SetString("IABTCF_PurposeConsents", c.purposes);
        else engine::PlayerPrefs::DeleteKey("IABTCF_PurposeConsents");
        CreateManager();
        Bridge().OnCMPNotIntegrated();
        // Argument 2 of init is the install id; without consent the call is still made, with
        // something other than a text in that place.
        const json id = Recorded("init").at(2);
        EXPECT_EQ(id.is_string(), c.idSent) << id;
    }
}

struct AdFrameworkStartUpJsonTest : testing_support::AdFrameworkFixture {
    void SetUp() override {
        // Set before the base SetUp, so that the setting is already in place when the root is
        // created.
        config.settings = {"adframework.init", R"({"appKey":"k-0123456789","sdk":{"authToken":"t-42"},"mode":"test"})"};
        AdFrameworkFixture::SetUp();
    }
};

TEST_F(AdFrameworkStartUpJsonTest, TheStartUpJsonComesFromTheBuildSettingsWithItsKeysKeptOutOfTheRecord) {
    CreateManager();
    // A signal of false still initialises the library, as the init call read below shows.
    testing_support::SignalConsentLoaded(false);

    EXPECT_EQ(Recorded("init").at(1),
              (json{{"appKey", "<redacted>"}, {"sdk", {{"authToken", "<redacted>"}}}, {"mode", "test"}}));
    // The raw file is searched as well, since a key could appear in some other call that the check
    // on init's arguments would not see.
    std::ifstream in(data.path() / "device" / "ads.jsonl");
    const std::string record((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(record.find("k-0123456789"), std::string::npos);
    EXPECT_EQ(record.find("t-42"), std::string::npos);
}

TEST_F(AdFrameworkInterfaceTest, DrainRequestsWithinAFrameGiveOneDrainOnTheNextFrame) {
    CreateManager();
    Bridge().OnCMPNotIntegrated();
    Step();
    const int drainsAfterInit = CallCount("drainMessageQueue");
    // This first drain is counted apart, so that the checks below measure only what the three
    // messages cause.
    EXPECT_EQ(drainsAfterInit, 1) << "initialisation makes one drain due";

    QueueMessage(kAdvertHasAudio, "1");
    QueueMessage(kRewardGiven, R"({"FreeGems":25})");
    QueueMessage(kAdvertHasAudio, "0");
    EXPECT_EQ(CallCount("drainMessageQueue"), drainsAfterInit) << "nothing drains before the requests arrive";
    Step();  // the three requests arrive; one drain sends the messages
    EXPECT_EQ(CallCount("drainMessageQueue"), drainsAfterInit + 1);
    EXPECT_TRUE(LastMessageTexts().empty()) << "sent messages arrive at the next frame's start";
    // This frame delivers the texts sent by the last drain. No new request was made, so the drain
    // count stays where it was.
    Step();
    EXPECT_EQ(CallCount("drainMessageQueue"), drainsAfterInit + 1);
    // Only the last text of each method is kept, so "0" here means that the "1" queued earlier
    // arrived before it.
    EXPECT_EQ(LastMessageTexts().at("AdvertHasAudioCallback"), "0") << "in the order queued";
    EXPECT_EQ(LastMessageTexts().at("RewardGivenCallback"), R"({"FreeGems":25})");
}

TEST_F(AdFrameworkInterfaceTest, AMessageForAMemberWithoutAMethodNameIsNeverSent) {
    testing_support::LogCapture log;
    CreateManager();
    Bridge().OnCMPNotIntegrated();
    // Member 2 was registered with an empty method name, so the library accepts the message but
    // has nowhere to send it.
    QueueMessage(kRewardOfferWallGiven, R"({"Gems":5})");
    // One frame for the drain and one for the arrival would do; the third leaves room for a late
    // message to show itself.
    Step(3);
    EXPECT_TRUE(LastMessageTexts().empty());
    EXPECT_FALSE(log.Contains("has no receiver")) << "nothing was addressed to an empty method";
}

TEST_F(AdFrameworkInterfaceTest, TextsCrossTheBoundaryByteForByteAndNullStaysNull) {
    CreateManager();
    Bridge().OnCMPNotIntegrated();
    // Holds UTF-8 sequences of two, three and four bytes, so a conversion that handles only the
    // shorter ones would change the text.
    const std::string nonAscii = "{\"Gr\xC3\xBC" "ne \xE2\x9C\x93 \xF0\x9F\x8F\x88\":1}";
    QueueMessage(kRewardGiven, nonAscii.c_str());
    Step(2);
    EXPECT_EQ(LastMessageTexts().at("RewardGivenCallback"), nonAscii);

    struct Case {
        AdFrameworkInterface::Text location;
        json recorded;
    };
    // Null and the empty text are separate cases because the library must be able to tell them
    // apart: one is recorded as JSON null, the other as "".
    for (const Case& c : {Case{std::nullopt, nullptr}, Case{"", ""}, Case{"Stade \xC3\xA9t\xC3\xA9", "Stade \xC3\xA9t\xC3\xA9"}}) {
        SCOPED_TRACE(c.recorded.dump());
        EXPECT_FALSE(AdFrameworkInterface::ShowInterstitial(c.location)) << "no such location";
        // The frame is 2 in each case because the world has been stepped twice and the loop does
        // not step it again.
        EXPECT_EQ(Record().back(), (json{{"frame", 2}, {"call", "showInterstitial"}, {"args", json::array({c.recorded})}}));
        EXPECT_EQ(AdFrameworkInterface::GetRewardFallbackForLocation(c.location), std::nullopt)
            << "a null result reads as null";
    }
}

TEST_F(AdFrameworkInterfaceTest, EachFunctionIsLookedUpOnItsFirstCallOnly) {
    CreateManager();
    const int afterAttach = AdFrameworkInterface::LookupCount();
    EXPECT_EQ(afterAttach, 1) << "attaching calls preInit alone";
    for (int i = 0; i < 3; ++i) AdFrameworkInterface::IsActive();
    for (int i = 0; i < 2; ++i) AdFrameworkInterface::GetBannerBlockTime();
    // One lookup each for isActive and getBannerBlockTime, however often they are called.
    EXPECT_EQ(AdFrameworkInterface::LookupCount(), afterAttach + 2);
    // The function's address is kept, not its answer: all three calls reached the library.
    EXPECT_EQ(CallCount("isActive"), 3);
}

TEST_F(AdFrameworkInterfaceTest, AFunctionTheLibraryLacksFailsEachCallNamingItWithoutASecondLookup) {
    CreateManager();
    const int before = AdFrameworkInterface::LookupCount();
    for (int i = 0; i < 2; ++i) {
        try {
            AdFrameworkInterface::SetGDPRConsent(true);
            ADD_FAILURE() << "the library exports no _AdFramework_setGDPRConsent";
        } catch (const engine::NativeLibraryError& e) {
            EXPECT_NE(std::string(e.what()).find("_AdFramework_setGDPRConsent"), std::string::npos) << e.what();
        }
    }
    // The failed lookup is remembered too: two failing calls add one to the count, not two.
    EXPECT_EQ(AdFrameworkInterface::LookupCount(), before + 1);
}

TEST_F(AdFrameworkInterfaceTest, AMissingLibraryFailsTheFirstOperationLoggedByTheEngineAndIsNotLookedForAgain) {
    testing_support::TempDir empty;
    // Has to come before CreateManager, because attaching already calls into the library and
    // settles where it is looked for.
    AdFrameworkInterface::SetLibraryFolder(empty.path());
    testing_support::LogCapture log;
    CreateManager();
    EXPECT_TRUE(log.Contains((empty.path() / "libadframework.so").string())) << "attaching needs the library";

    // The file appears later: the bridge keeps to its first answer rather than look again per call.
    std::filesystem::copy_file(engine::NativeLibrary::BesideExecutable("libadframework.so"),
                               empty.path() / "libadframework.so");
    try {
        AdFrameworkInterface::IsActive();
        ADD_FAILURE() << "the library was missing";
    } catch (const engine::NativeLibraryError& e) {
        EXPECT_NE(std::string(e.what()).find("libadframework.so"), std::string::npos) << e.what();
    }
    // Without a loaded library no function lookup is ever counted.
    EXPECT_EQ(AdFrameworkInterface::LookupCount(), 0);
}

TEST_F(AdFrameworkInterfaceTest, ASecondManagerCannotAttachAndTheFirstBindingStays) {
    CreateManager();
    auto& other = engine::GameObject::Create("OtherManager").AddComponent<engine::Component>();
    try {
        // The refusal must come before anything changes: the checks below find the first manager's
        // object and method names still bound and no bridge component on the second object.
        AdFrameworkInterface::Attach(other, {});
        ADD_FAILURE() << "attached twice";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Already attached to a manager");
    }
    EXPECT_EQ(AdFrameworkInterface::CallbackObjectName(), "AdFrameworkManager");
    EXPECT_EQ(AdFrameworkInterface::MethodNames().RewardGiven, "RewardGivenCallback");
    EXPECT_EQ(engine::GameObject::Find("OtherManager")->GetComponent<AdFrameworkInterface>(), nullptr);
}

TEST_F(AdFrameworkInterfaceTest, AManagerWithoutMethodNamesRegistersEightEmptyTexts) {
    auto& manager = engine::GameObject::Create("Adverts").AddComponent<engine::Component>();
    AdFrameworkInterface::Attach(manager, {}).Initialise();
    // Nine texts: the name of the attached object, whatever it is called, and eight empty method
    // names.
    EXPECT_EQ(Recorded("setRewardCallbacks"), json::array({"Adverts", "", "", "", "", "", "", "", ""}));
}

TEST_F(AdFrameworkInterfaceTest, TheQuitKillsTheLibraryLast) {
    CreateManager();
    Bridge().OnCMPNotIntegrated();
    Step();
    world.Quit();
    // Nothing may call the library after kill, so it has to be the final entry once the world has
    // quit.
    EXPECT_EQ(RecordedCalls().back(), "kill");
}

}  // namespace
