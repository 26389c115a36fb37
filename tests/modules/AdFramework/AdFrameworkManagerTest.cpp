// The advert manager on the real advert library: the reward, audio and banner messages read as
// outside input, rewarded videos with their one-shot completion, and the fallback the library
// describes where it has no video.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/modules/AdFramework/AdFrameworkFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using json = nlohmann::json;

// Puts the manager on a running library and feeds it both real adverts and hand-written messages.
// A request takes one of three paths: a video plays and its reward returns through the drain, a
// fallback runs until CompleteFallback, or the request is refused and its completion hears false
// at once. Messages passed straight to the callbacks act immediately, while those queued in the
// library need frames to arrive. Rewards wait in the manager by currency until GetLastReward takes
// them.
constexpr int kRewardGiven = 1;

// The span of 1000 seconds keeps a video on screen until a test ends it. OddFallback holds a text
// for the time, a cost of 2 to the power 32, just past 32 bits, and a number for the currency.
const char* kData = R"({"advertSeconds": 1000, "locations": {
    "FreeGemsPopup": {"kind": "rewarded", "currency": "FreeGems", "reward": 25},
    "NoVideo": {"kind": "rewarded", "video": false, "reward": 7},
    "Fallback": {"kind": "rewarded", "video": false, "reward": 12, "fallback": {"cost": 5}},
    "OddFallback": {"kind": "rewarded", "video": false, "reward": 3,
                    "fallback": {"time": "10", "cost": 4294967296, "currency": 7}},
    "TimedFallback": {"kind": "rewarded", "video": false, "reward": 2,
                      "fallback": {"time": 8, "currency": "currency_gems"}},
    "ResultsHome": {"kind": "interstitial"}}})";

struct AdFrameworkManagerTest : testing_support::AdFrameworkFixture {
    AdFrameworkManager* manager = nullptr;
    std::vector<bool> completions;

    void SetUp() override {
        AdFrameworkFixture::SetUp();
        manager = &CreateManager();
        Bridge().OnCMPNotIntegrated();
        AdFrameworkInterface::SetNewData(kData);
        Step();
    }
    // The function writes into this fixture, so it is for requests that end within the test.
    std::function<void(bool)> Completion() {
        return [this](bool rewarded) { completions.push_back(rewarded); };
    }
    // Reading takes the reward away: a second call for the same currency gives an amount of 0.
    AdFrameworkManager::sRewardData Reward(const std::string& currency) {
        AdFrameworkManager::sRewardData data;
        manager->GetLastReward(currency, data.m_Amount, data.m_Error);
        return data;
    }
};

TEST_F(AdFrameworkManagerTest, AWatchedVideoKeepsItsRewardUntilReadAndTellsTheCompletionOnce) {
    std::vector<std::pair<std::string, std::int32_t>> received;
    auto subscription = AdFrameworkManager::RewardReceived.Connect(
        [&](const std::string& currency, std::int32_t amount) { received.emplace_back(currency, amount); });
    ASSERT_TRUE(manager->ShowRewardedVideo("FreeGemsPopup", "FreeGems", Completion()));
    EXPECT_TRUE(manager->IsActive(false));
    // The sound report travels as a message, so it needs a frame for the drain and another to
    // arrive.
    Step(3);
    EXPECT_TRUE(manager->DoesAdvertHaveAudio()) << "the library reports the video's sound";
    Control<void (*)()>("AdFrameworkTest_finishAdvert")();
    Step(3);

    // Passing true counts a running fallback as well, so this says that neither an advert nor a
    // fallback remains.
    EXPECT_FALSE(manager->IsActive(true));
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(received, (std::vector<std::pair<std::string, std::int32_t>>{{"FreeGems", 25}}));
    EXPECT_FALSE(manager->DoesAdvertHaveAudio());
    const auto reward = Reward("FreeGems");
    EXPECT_EQ(reward.m_Amount, 25);
    EXPECT_EQ(Reward("FreeGems").m_Amount, 0) << "read once";
    // Further frames show that the closing of the advert does not call the completion a second
    // time.
    Step(5);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(AdFrameworkManagerTest, RewardMessagesAreReadAsOutsideInput) {
    struct Case {
        const char* name;
        std::string text;
        std::string currency;
        std::int32_t amount;
        std::int32_t error;
        bool rewarded;
    };
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // An amount is cut to a whole number and held within 32 bits, so 3000000000 becomes
    // 2147483647, while an error out of range is dropped and reads 0. The completion hears true
    // for any amount other than 0, even a negative one or one that comes with an error. In the
    // first case the text under "extra" does not displace the number before it.
    const Case cases[] = {
        {"the example", R"({"FreeGems": 25, "error": 0, "extra": "any"})", "FreeGems", 25, 0, true},
        {"amount 0", R"({"FreeGems": 0})", "FreeGems", 0, 0, false},
        {"the last currency wins", R"({"Gems": 1, "error": 3, "Stars": 7})", "Stars", 7, 3, true},
        {"a fraction is truncated", R"({"Gems": 9.99})", "Gems", 9, 0, true},
        {"held within 32 bits", R"({"Gems": 3000000000})", "Gems", kMax, 0, true},
        {"and below", R"({"Gems": -1e12})", "Gems", kMin, 0, true},
        {"a text pays nothing", R"({"Gems": "25"})", "Gems", 0, 0, false},
        {"an error past 32 bits is absent", R"({"Gems": 5, "error": 4294967296})", "Gems", 5, 0, true},
        {"no currency", R"({"error": 2})", "", 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions.clear();
        manager->ShowRewardedVideo("NoVideo", "Gems", Completion());  // refused: the completion hears false
        completions.clear();
        // Set by hand, because the refused request above has already used up its own completion.
        manager->m_OnRewardedVideoComplete = Completion();
        manager->RewardGivenCallback(c.text);
        EXPECT_EQ(manager->m_RewardValue, c.amount);
        // This also empties the stored reward, so a later case with the same currency does not
        // start from this one's amount.
        const auto reward = Reward(c.currency);
        EXPECT_EQ(reward.m_Amount, c.amount);
        EXPECT_EQ(reward.m_Error, c.error);
        EXPECT_EQ(completions, std::vector<bool>{c.rewarded});
    }
}

TEST_F(AdFrameworkManagerTest, AnUnreadableRewardMessageIsLoggedAndKeepsTheCompletion) {
    const std::string deep = R"({"Gems": )" + std::string(70, '[') + std::string(70, ']') + "}";
    // The texts fail in different ways: not JSON, an array, a JSON text, a number too large for a
    // double, and arrays nested 70 deep.
    for (const std::string& text : {std::string("Gems=5"), std::string("[5]"), std::string("\"{}\""),
                                    std::string(R"({"Gems": 1e400})"), deep}) {
        SCOPED_TRACE(text.substr(0, 20));
        testing_support::LogCapture log;
        // A readable reward clears the queued text, so finding it unchanged below shows that the
        // message was dropped before it altered anything.
        manager->m_QueuedString = "queued";
        manager->m_OnRewardedVideoComplete = Completion();
        manager->RewardGivenCallback(text);
        EXPECT_TRUE(log.Contains("AdFramework - failed to parse reward message."));
        EXPECT_TRUE(manager->m_OnRewardedVideoComplete) << "the video still concludes when it closes";
        EXPECT_EQ(manager->GetQueuedString(), "queued");
    }
    // Each round installed a completion and none was called.
    EXPECT_TRUE(completions.empty());
}

TEST_F(AdFrameworkManagerTest, TheLibrarysQueuedMessagesReachTheManagerOnlyThroughTheDrain) {
    QueueMessage(kRewardGiven, R"({"FreeGems": 25, "error": 0})");
    EXPECT_EQ(Reward("FreeGems").m_Amount, 0) << "not before the drain";
    // Frames for the drain and then the arrival; the earlier read found nothing and so took
    // nothing away.
    Step(3);
    EXPECT_EQ(Reward("FreeGems").m_Amount, 25);
}

TEST_F(AdFrameworkManagerTest, AudioAndQueuedRewardMessages) {
    std::vector<bool> audio;
    auto subscription = AdFrameworkManager::AdvertsHaveAudio.Connect([&](bool has) { audio.push_back(has); });
    // Of these texts "1" alone reads as true. The event is raised for each message, even where the
    // value repeats, as "0" and "yes" do.
    for (const char* text : {"1", "0", "yes", "1"}) manager->AdvertHasAudioCallback(text);
    EXPECT_EQ(audio, (std::vector<bool>{true, false, false, true}));
    manager->RewardQueuedCallback("pending");
    EXPECT_EQ(manager->GetQueuedString(), "pending");
    manager->RewardGivenCallback(R"({"Gems": 1})");
    EXPECT_EQ(manager->GetQueuedString(), std::nullopt) << "the reward clears the queued text";
    // The last audio message said "1", so it is the reward that turned this off.
    EXPECT_FALSE(manager->DoesAdvertHaveAudio());
}

TEST_F(AdFrameworkManagerTest, BannerMessagesAreRaisedEvenWhenUnreadable) {
    struct Case {
        const char* text;
        bool showing;
        bool top;
        int height;
    };
    // A missing field reads as false or 0. In the fourth case 4294967296 does not fit 32 bits, and
    // 1e3 is a floating-point number in JSON, so neither is taken.
    const Case cases[] = {
        {R"({"banners": {"showing": 1, "top": 1, "height": 150}})", true, true, 150},
        {R"({"banners": {"showing": 1, "height": 90}})", true, false, 90},
        {R"({"banners": {"showing": 0, "top": 1}})", false, true, 0},
        {R"({"banners": {"showing": 4294967296, "height": 1e3}})", false, false, 0},
        {R"({"banners": [1]})", false, false, 0},
        {"banner", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::tuple<bool, bool, int>> raised;
        auto subscription = AdFrameworkManager::BannerAdvertOpened.Connect(
            [&](bool showing, bool top, int height) { raised.emplace_back(showing, top, height); });
        // Starts as true, so that a false result must have been written by the callback, including
        // for a message that cannot be read.
        manager->m_BannerAdShowing = true;
        manager->BannerAdvertOpenedCallback(c.text);
        EXPECT_EQ(raised, (std::vector<std::tuple<bool, bool, int>>{{c.showing, c.top, c.height}}));
        EXPECT_EQ(manager->IsBannerAdvertShowing(), c.showing);
    }
}

TEST_F(AdFrameworkManagerTest, WithoutAVideoOrAFallbackTheCompletionHearsFalseAtOnce) {
    EXPECT_FALSE(manager->ShowRewardedVideo("NoVideo", "Gems", Completion()));
    EXPECT_EQ(completions, std::vector<bool>{false});
    // The completion is let go once it has been told, so nothing later can call it again.
    EXPECT_FALSE(manager->m_OnRewardedVideoComplete);
    EXPECT_FALSE(manager->ShowRewardedVideo("Nowhere", "Gems", nullptr)) << "no completion given";
}

TEST_F(AdFrameworkManagerTest, ALaterRequestReplacesTheKeptCompletion) {
    std::vector<int> heard;
    ASSERT_TRUE(manager->ShowRewardedVideo("Fallback", "Gems", [&](bool) { heard.push_back(1); }));
    manager->CompleteFallback(false);
    ASSERT_TRUE(manager->ShowRewardedVideo("Fallback", "Gems", [&](bool) { heard.push_back(2); }));
    // Replaces the second request's completion before it is told, so 2 is never heard.
    manager->m_OnRewardedVideoComplete = [&](bool) { heard.push_back(3); };
    manager->CompleteFallback(true);
    // The call before has used up the completion, so this one finds none and adds nothing.
    manager->CompleteFallback(true);
    EXPECT_EQ(heard, (std::vector<int>{1, 3})) << "one completion per request, the newest";
}

TEST_F(AdFrameworkManagerTest, AFallbackRunsAsDescribedAndPaysOnlyWhenGiven) {
    struct Case {
        const char* location;
        std::int32_t time;
        std::int32_t cost;
        std::string skipCurrency;
        std::int32_t reward;
    };
    const Case cases[] = {
        {"Fallback", 30, 5, "", 12},
        {"OddFallback", 30, -1, "", 3},  // values of the wrong kind or past 32 bits are absent
        {"TimedFallback", 8, -1, "currency_gems", 2},
    };
    for (const Case& c : cases) {
        for (const bool give : {true, false}) {
            SCOPED_TRACE(std::string(c.location) + (give ? " given" : " closed"));
            completions.clear();
            ASSERT_TRUE(manager->ShowRewardedVideo(c.location, "Gems", Completion()));
            EXPECT_TRUE(manager->IsFallbackActive());
            EXPECT_TRUE(manager->IsActive(true));
            // The argument decides whether a fallback counts as active; callers that care only
            // about a real advert pass false.
            EXPECT_FALSE(manager->IsActive(false)) << "no advert is on screen";
            EXPECT_EQ(manager->m_FallbackTime, c.time);
            EXPECT_EQ(manager->m_FallbackSkipCost, c.cost);
            EXPECT_EQ(manager->m_FallbackSkipCurrency, c.skipCurrency);
            EXPECT_EQ(manager->m_FallbackReward, c.reward);
            EXPECT_EQ(manager->m_FallbackCurrency, "Gems");
            manager->CompleteFallback(give);
            EXPECT_FALSE(manager->IsActive(true));
            EXPECT_EQ(completions, std::vector<bool>{give});
            // The read matters as much as the check: taking the reward of the given round leaves 0
            // for the closed round that follows.
            EXPECT_EQ(Reward("Gems").m_Amount, give ? c.reward : 0);
        }
    }
}

TEST_F(AdFrameworkManagerTest, TheBridgesJsonAnswersAreRead) {
    const auto names = manager->GetRewardedVideoLocations();
    // The five locations of the rewarded kind, with or without a video; the interstitial is left
    // out.
    EXPECT_EQ(names.size(), 5u);
    // FreeGemsPopup stands first in the data, so the answer does not follow the order in which the
    // locations were written.
    EXPECT_EQ(names.front(), "Fallback");
    EXPECT_EQ(manager->GetInterstitialLocations(), (std::vector<std::optional<std::string>>{"ResultsHome"}));
    std::optional<std::string> message;
    EXPECT_TRUE(manager->TestCanShowRewardedVideo("FreeGemsPopup", message));
    EXPECT_EQ(message, "ok");
    EXPECT_FALSE(manager->TestCanShowRewardedVideo("NoVideo", message));
    EXPECT_EQ(message, "no advert for NoVideo");
}

}  // namespace
