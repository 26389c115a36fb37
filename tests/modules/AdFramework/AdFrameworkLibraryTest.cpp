// The stand-in advert library as the game sees it through the bridge: an advert plays for its span
// of engine time and stays active until its reward has landed; its data set is taken only as a
// JSON object within the nesting bound, old data kept otherwise.
#include <gtest/gtest.h>

#include "platform/device/DeviceFile.h"
#include "tests/modules/AdFramework/AdFrameworkFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using json = nlohmann::json;

const char* kData = R"({"advertSeconds": 1, "locations": {
    "FreeGemsPopup": {"kind": "rewarded", "currency": "FreeGems", "reward": 25, "remaining": 2},
    "ResultsHome": {"kind": "interstitial", "skip": 1},
    "UnlockCharacter": {"kind": "rewarded", "video": false, "reward": 1, "fallback": {"cost": 5}}}})";

struct AdFrameworkLibraryTest : testing_support::AdFrameworkFixture {
    void SetUp() override {
        AdFrameworkFixture::SetUp();
        Start();
    }
    // Kept apart from SetUp so that a derived fixture can act before the library starts. The
    // closing step uses up the drain that initialisation makes due.
    void Start() {
        CreateManager();
        Bridge().OnCMPNotIntegrated();
        AdFrameworkInterface::SetNewData(kData);
        Step();
    }
};

TEST_F(AdFrameworkLibraryTest, ARewardedVideoStaysActiveUntilItsRewardHasLanded) {
    ASSERT_TRUE(AdFrameworkInterface::ShowRewardedVideo("FreeGemsPopup", "FreeGems"));
    int rewardFrame = 0, inactiveFrame = 0;
    // The bound is ten times the advert's span, so an advert that never closes ends as a failed
    // check and not as an endless loop.
    for (int frame = 1; frame <= 600 && !inactiveFrame; ++frame) {
        Step();
        // The reward is looked for before the active state, so both may first be seen in the same
        // frame; that is why the two frame numbers may be equal below.
        if (!rewardFrame && LastMessageTexts().contains("RewardGivenCallback")) rewardFrame = frame;
        if (!AdFrameworkInterface::IsActive()) inactiveFrame = frame;
    }
    EXPECT_GE(inactiveFrame, 60) << "the advert plays for one second of engine time";
    // One second is 60 frames; the few above that leave time for the closing messages to be
    // drained and delivered.
    EXPECT_LT(inactiveFrame, 65);
    EXPECT_NE(rewardFrame, 0);
    EXPECT_LE(rewardFrame, inactiveFrame) << "the reward lands before the advert reads as closed";
    EXPECT_EQ(json::parse(LastMessageTexts().at("RewardGivenCallback")),
              (json{{"FreeGems", 25}, {"error", 0}}));
    EXPECT_EQ(LastMessageTexts().at("AdvertHasAudioCallback"), "0");
    // The data allowed two videos and one has been watched.
    EXPECT_EQ(AdFrameworkInterface::GetRewardedVideosRemaining("FreeGemsPopup"), 1);
}

TEST_F(AdFrameworkLibraryTest, TheTestControlsSetTheAdvertsSpanAndEndTheOneOnScreen) {
    Control<void (*)(double)>("AdFrameworkTest_setAdvertSeconds")(1000);
    ASSERT_TRUE(AdFrameworkInterface::ShowRewardedVideo("FreeGemsPopup", "FreeGems"));
    // Two seconds, twice the span in the data set, so only the span set by the control can keep
    // the advert active.
    Step(120);
    EXPECT_TRUE(AdFrameworkInterface::IsActive()) << "still within its span";
    Control<void (*)()>("AdFrameworkTest_finishAdvert")();
    Step(2);
    EXPECT_FALSE(AdFrameworkInterface::IsActive());
    EXPECT_EQ(json::parse(LastMessageTexts().at("RewardGivenCallback")).at("FreeGems"), 25);
}

TEST_F(AdFrameworkLibraryTest, LocationsAnswerAsTheirDataSays) {
    EXPECT_EQ(AdFrameworkInterface::GetRewardValueForLocation("FreeGemsPopup"), 25);
    EXPECT_EQ(AdFrameworkInterface::GetInterstitialSkipCount("ResultsHome"), 1);
    // The data gives this location a skip of 1, so one request is refused and the next is shown.
    // That advert then stays on screen, which the canshow check further down relies on.
    EXPECT_FALSE(AdFrameworkInterface::ShowInterstitial("ResultsHome")) << "the first request is skipped";
    EXPECT_TRUE(AdFrameworkInterface::ShowInterstitial("ResultsHome"));
    EXPECT_FALSE(AdFrameworkInterface::CanShowRewardedVideo("UnlockCharacter")) << "no video there";
    EXPECT_EQ(AdFrameworkInterface::GetRewardFallbackForLocation("UnlockCharacter"), R"({"cost":5})");
    // UnlockCharacter is listed although it has no video: the list goes by kind, not by what can
    // be shown.
    EXPECT_EQ(json::parse(*AdFrameworkInterface::GetRewardedVideoLocations()).at("locations"),
              json::array({"FreeGemsPopup", "UnlockCharacter"}));
    EXPECT_EQ(json::parse(*AdFrameworkInterface::TestCanShowRewardedVideo("FreeGemsPopup")).at("canshow"), "0")
        << "the interstitial is on screen";
    AdFrameworkInterface::SetInterstitialBlockTime(1800);
    EXPECT_EQ(AdFrameworkInterface::GetInterstitialBlockTime(), 1800);
}

TEST_F(AdFrameworkLibraryTest, DataThatIsNotAJsonObjectWithinTheBoundIsRefusedAndTheOldKept) {
    struct Case {
        const char* name;
        std::string text;
    };
    // These 64 arrays sit inside an object in the last case, which makes 65 levels.
    const std::string deep = std::string(64, '[') + std::string(64, ']');
    // The quoted case is valid JSON whose text merely looks like an object, so parsing without an
    // error is not enough to be accepted.
    for (const Case& c : {Case{"not JSON", "locations"}, Case{"an array", R"([{"locations":{}}])"},
                          Case{"a text", R"("{}")"}, Case{"too deep", R"({"a":)" + deep + "}"}}) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        AdFrameworkInterface::SetNewData(c.text);
        EXPECT_TRUE(log.Contains("the old data is kept"));
        // 25 comes from the data set in Start, so each refusal left it whole.
        EXPECT_EQ(AdFrameworkInterface::GetRewardValueForLocation("FreeGemsPopup"), 25);
    }
}

TEST_F(AdFrameworkLibraryTest, AValueOfTheWrongKindKeepsItsDefaultAndIsNamed) {
    testing_support::LogCapture log;
    AdFrameworkInterface::SetNewData(R"({"locations": {"FreeGemsPopup": {"kind": "rewarded", "reward": "lots"}}})");
    EXPECT_TRUE(log.Contains("locations.FreeGemsPopup.reward"));
    // The default of 0, not the earlier 25: the new data was accepted and replaced the old, and
    // only the bad value was passed over.
    EXPECT_EQ(AdFrameworkInterface::GetRewardValueForLocation("FreeGemsPopup"), 0);
    EXPECT_TRUE(AdFrameworkInterface::CanShowRewardedVideo("FreeGemsPopup"));
}

struct AdFrameworkDeviceTest : AdFrameworkLibraryTest {
    // Stops short of Start, so that each test can apply its device file first.
    void SetUp() override { AdFrameworkFixture::SetUp(); }
};

TEST_F(AdFrameworkDeviceTest, TheDeviceFileLaysItsLocationsOverTheDataSet) {
    device::DeviceFile::Apply(R"({"ads": {"advertSeconds": 2, "locations": {
        "FreeGemsPopup": {"reward": 99}, "Extra": {"kind": "banner"}}}})", "device.json");
    Start();
    // The data set arrives after the device file and says 25, yet the device's 99 holds, so the
    // order of arrival does not decide.
    EXPECT_EQ(AdFrameworkInterface::GetRewardValueForLocation("FreeGemsPopup"), 99);
    EXPECT_EQ(AdFrameworkInterface::GetRewardedVideosRemaining("FreeGemsPopup"), 2) << "the rest of the data stays";
    EXPECT_EQ(json::parse(*AdFrameworkInterface::GetBannerLocations()).at("locations"), json::array({"Extra"}));
}

TEST_F(AdFrameworkDeviceTest, ABadDeviceValueIsLoggedByItsKeyAndTheLibraryKeepsItsDefaults) {
    // One case has the wrong kind at the top, the other a text where a number belongs deep inside;
    // both are reported under the top key.
    for (const char* bad : {R"({"ads": [1]})", R"({"ads": {"locations": {"FreeGemsPopup": {"reward": "99"}}}})"}) {
        SCOPED_TRACE(bad);
        testing_support::LogCapture log;
        device::DeviceFile::Apply(bad, "device.json");
        EXPECT_TRUE(log.Contains("\"ads\"")) << "the key is named";
    }
    Start();
    EXPECT_EQ(AdFrameworkInterface::GetRewardValueForLocation("FreeGemsPopup"), 25);
}

}  // namespace
