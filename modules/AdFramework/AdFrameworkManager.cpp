/*
 * Carries the game's advert requests to the native library through AdFrameworkInterface and turns
 * the library's text messages back into rewards, events and completions. A show call stores its
 * completion before asking the library: Update releases an interstitial's once nothing is active,
 * while a rewarded video's is released by the reward message or by the end of a fallback. Rewards
 * wait in m_Rewards until GetLastReward collects them. Interstitial and rewarded requests are also
 * logged in m_AdvertRequests, so that a later payout can be noted on the request that earned it.
 */
#include "modules/AdFramework/AdFrameworkManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "framework/RemoteData/cRemoteData.h"
#include "framework/Runtime/Main.h"
#include "modules/AdFramework/AdFrameworkInterface.h"
#include "modules/AdFramework/AdvertGameFlow.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"

namespace {

using json = nlohmann::ordered_json;
using Kelvane::RemoteData::cRemoteData;

// The events are static and outlive any one manager, so their subscribers are dropped with the
// other static state. The constant exists only to make the registration run during static
// initialisation.
const bool kResetEvents = engine::StaticReset::Register([] {
    AdFrameworkManager::AdvertsHaveAudio.Clear();
    AdFrameworkManager::BannerAdvertOpened.Clear();
    AdFrameworkManager::RewardReceived.Clear();
});

// The library's texts are outside input: read with the remote data's depth bound, never thrown on.
std::optional<json> Parse(const AdFrameworkInterface::Text& text) {
    // Absent and empty texts fail the same way as malformed ones, so callers have one test to
    // make. They still check is_object() themselves, because valid JSON may also be an array or a
    // bare number.
    if (!text || text->empty()) return std::nullopt;
    return cRemoteData::ParseBoundedJson(*text);
}

// A JSON integer within 32 bits; any other value counts as absent.
std::optional<std::int32_t> Int32(const json& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The unsigned test must come first: is_number_integer() is also true for unsigned values.
    // Read as int64, 18446744073709551615 would turn into -1 and pass the range check below; here
    // it exceeds kMax and counts as absent, as does 2147483648.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        return n <= static_cast<std::uint64_t>(kMax) ? std::optional<std::int32_t>(static_cast<std::int32_t>(n))
                                                     : std::nullopt;
    }
    // Parsed negative numbers arrive here. -2147483648 is kept and -2147483649 counts as absent. A
    // fraction such as 3.5 matches neither branch.
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n >= kMin && n <= kMax ? std::optional<std::int32_t>(static_cast<std::int32_t>(n)) : std::nullopt;
    }
    return std::nullopt;
}

// A missing key and an unusable value look the same to the caller, so one default covers both.
std::optional<std::int32_t> Int32Member(const json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? std::nullopt : Int32(*found);
}

// A reward amount: any number, truncated and held within 32 bits; a non-finite one or a value that
// is not a number pays nothing.
std::int32_t Amount(const json& value) {
    if (!value.is_number()) return 0;
    // Signed integers are clamped in 64 bits, without a detour through double: -3000000000 becomes
    // -2147483648.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto n = value.get<std::int64_t>();
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(),
                                                                   std::numeric_limits<std::int32_t>::max()));
    }
    // Unsigned and fractional numbers go through double: 12.9 gives 12 and 5000000000 gives
    // 2147483647. The clamp has to precede the cast, since casting an out-of-range double to an
    // integer is undefined, and the finite test has to precede both because a NaN passes through a
    // clamp unchanged.
    const double d = value.get<double>();
    if (!std::isfinite(d)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::trunc(d), double(std::numeric_limits<std::int32_t>::min()),
                                                double(std::numeric_limits<std::int32_t>::max())));
}

// Reads the "locations" array out of one of the library's answers. Unreadable text, a missing key
// or a value that is not an array gives an empty list, so callers cannot tell these from an array
// without entries.
std::vector<std::optional<std::string>> LocationList(const AdFrameworkInterface::Text& text) {
    std::vector<std::optional<std::string>> names;
    const auto parsed = Parse(text);
    if (!parsed || !parsed->is_object()) return names;
    const auto locations = parsed->find("locations");
    if (locations == parsed->end() || !locations->is_array()) return names;
    // An element that is not a string keeps its place as an empty optional, so positions still
    // match the library's array: ["a", 5, "b"] gives "a", nothing, "b".
    for (const json& element : *locations)
        names.push_back(element.is_string() ? std::optional<std::string>(element.get<std::string>()) : std::nullopt);
    return names;
}

// Turns a test answer into yes or no plus an optional message. The message is cleared before
// anything can fail, so a caller that reuses its variable never sees the text of an earlier
// question.
bool CanShowAnswer(const AdFrameworkInterface::Text& text, std::optional<std::string>& message) {
    message.reset();
    const auto parsed = Parse(text);
    // An answer that cannot be read cannot say yes.
    if (!parsed || !parsed->is_object()) return false;
    // Read ahead of the verdict, so the message can accompany a yes as well as a no.
    if (const auto msg = parsed->find("msg"); msg != parsed->end() && msg->is_string()) message = msg->get<std::string>();
    const auto canShow = parsed->find("canshow");
    // A readable object without a verdict counts as yes; only an explicit zero refuses.
    if (canShow == parsed->end()) return true;
    // Compared as text so that the number 0 and the string "0" both refuse. A string is taken
    // directly because dump() would keep its quotes and never equal "0".
    const std::string asText = canShow->is_string() ? canShow->get<std::string>() : canShow->dump();
    return asText != "0";
}

}  // namespace

// Publishes the manager in Main, registers the four handlers, and only then attaches. With that
// order each name handed to the library already has a handler behind it when the first message
// comes.
void AdFrameworkManager::Awake() {
    Main::AdFrameworkManager = this;
    RegisterMessage(RewardQueuedCallbackName, [this](const std::string& text) { RewardQueuedCallback(text); });
    RegisterMessage(RewardGivenCallbackName, [this](const std::string& text) { RewardGivenCallback(text); });
    RegisterMessage(AdvertHasAudioCallbackName, [this](const std::string& text) { AdvertHasAudioCallback(text); });
    RegisterMessage(BannerAdvertOpenedCallbackName,
                    [this](const std::string& text) { BannerAdvertOpenedCallback(text); });
    AdFrameworkInterface::CallbackMethodNames names;
    names.RewardQueued = RewardQueuedCallbackName;
    names.RewardGiven = RewardGivenCallbackName;
    names.AdvertHasAudio = AdvertHasAudioCallbackName;
    names.BannerAdShowing = BannerAdvertOpenedCallbackName;
    AdFrameworkInterface::Attach(*this, std::move(names));
}

// Waits for the end of an interstitial by polling. The completion runs in the first Update in
// which neither a library advert nor a fallback is active.
void AdFrameworkManager::Update() {
    if (!m_OnInterstitialComplete || IsActive(true)) return;
    // The member is emptied before the call, so a completion that starts another interstitial can
    // store a new one without it being wiped here, and the old one cannot run twice.
    const auto completion = std::exchange(m_OnInterstitialComplete, nullptr);
    completion();
}

// Passes two gates of the game before the library is asked. When it returns false the completion
// has already run, so the caller must not run it again; when it returns true the completion is
// held for Update.
bool AdFrameworkManager::ShowInterstitial(const std::string& location, std::function<void()> completion) {
    // Serves only the refusals made while `completion` still belongs to this call. Once it has
    // been moved into the member, a refusal has to run it from there.
    const auto refuse = [&](const char* why) {
        engine::Log::Info(why, this);
        RecordRequest(false, location, false);
        if (completion) completion();
        return false;
    };
    if (!AdvertGameFlow::ShouldShowAdverts())
        return refuse("AdFramework - Show Interstitial failed - interstitials currently blocked");
    // Without a UI manager the page counts as never shown, so the skip count alone decides.
    const cUIManager* ui = Main::UIManager.get();
    const bool offerSeen = ui && ui->GetPageShownCount(cPage::ePage::DISABLE_ADS_SCREEN) > 0;
    // Refuses only when both hold: the page was never shown and the location has no skips left.
    // With the page unseen, a skip count of 2 still goes on to the library, while 0 stops here.
    if (!offerSeen && GetInterstitialSkipCount(location) == 0)
        return refuse("AdFramework - Show Interstitial failed - block ads popup not shown yet");

    engine::Log::Info("AdFramework - Show Interstitial started", this);
    // Stored ahead of the library call, so Update already has it when an advert shows.
    m_OnInterstitialComplete = std::move(completion);
    if (AdFrameworkInterface::ShowInterstitial(location)) {
        AdvertGameFlow::BlockInputForAdvert();
        RecordRequest(false, location, true);
        return true;
    }
    engine::Log::Info("Skip location for " + location + " = " + std::to_string(GetInterstitialSkipCount(location)),
                      this);
    engine::Log::Info("Interstitial block time = " + std::to_string(GetInterstitialBlockTime()), this);
    RecordRequest(false, location, false);
    // The library showed nothing. Taking the completion out of the member before running it keeps
    // Update from running it a second time.
    if (const auto kept = std::exchange(m_OnInterstitialComplete, nullptr)) kept();
    return false;
}

// Tries the library first, then the location's fallback. True covers both cases, and the
// completion then comes later; when neither is available it runs with false before this returns.
bool AdFrameworkManager::ShowRewardedVideo(const std::string& location, const std::string& rewardCurrency,
                                           std::function<void(bool)> completion) {
    m_OnRewardedVideoComplete = std::move(completion);
    // Drops the amount of an earlier video; RewardGivenCallback sets the next one.
    m_RewardValue = 0;
    if (AdFrameworkInterface::ShowRewardedVideo(location, rewardCurrency)) {
        AdvertGameFlow::BlockInputForAdvert();
        RecordRequest(true, location, true);
        return true;
    }
    if (AttemptFallback(location, rewardCurrency)) {
        // A fallback is logged as shown because RecordReward writes amounts only to shown
        // requests; otherwise CompleteFallback's payout would be missing from the log.
        RecordRequest(true, location, true);
        return true;
    }
    // Logged before the completion runs, so a completion that makes another request leaves the log
    // in order.
    RecordRequest(true, location, false);
    TellRewardedVideoComplete(false);
    return false;
}

// Prepares a fallback but displays nothing itself: cAdvertFallbackScreen watches m_FallbackActive
// and runs the countdown. If the location has no readable fallback object it returns false and
// leaves the fallback fields as they were.
bool AdFrameworkManager::AttemptFallback(const std::string& location, const std::string& currency) {
    const auto parsed = Parse(AdFrameworkInterface::GetRewardFallbackForLocation(location));
    if (!parsed || !parsed->is_object()) return false;
    // Defaults come first, so the text needs to name only what differs: {"time": 15} gives 15
    // seconds, a skip cost of -1 and an empty skip currency. The reward is asked for separately
    // and does not come from this text.
    m_FallbackTime = 30;
    m_FallbackSkipCost = -1;
    m_FallbackSkipCurrency.clear();
    m_FallbackReward = AdFrameworkInterface::GetRewardValueForLocation(location);
    // Only a 32-bit integer replaces the default; a time of 15.5 or "15" leaves 30.
    if (const auto time = Int32Member(*parsed, "time")) m_FallbackTime = *time;
    if (const auto cost = Int32Member(*parsed, "cost")) m_FallbackSkipCost = *cost;
    if (const auto skipCurrency = parsed->find("currency"); skipCurrency != parsed->end())
        m_FallbackSkipCurrency = skipCurrency->is_string() ? skipCurrency->get<std::string>() : std::string();
    m_FallbackCurrency = currency;
    // Raised after the other fields are filled, since the screen opens on this flag and reads
    // m_FallbackTime at that moment.
    m_FallbackActive = true;
    return true;
}

// Ends the running fallback, paid or not. The check on the flag makes a second call do nothing, so
// one fallback cannot pay twice. An unpaid end still stores a reward of 0 for the currency.
void AdFrameworkManager::CompleteFallback(bool giveReward) {
    if (!m_FallbackActive) return;
    const std::int32_t amount = giveReward ? m_FallbackReward : 0;
    SetupReward(m_FallbackCurrency, amount, 0);
    // Lowered before the completion runs, so the completion no longer finds the fallback active
    // and may start another video.
    m_FallbackActive = false;
    RecordReward(amount);
    TellRewardedVideoComplete(giveReward);
}

// Hands the result over at most once per stored completion. The member is empty during the call,
// so the completion may itself request a new video.
void AdFrameworkManager::TellRewardedVideoComplete(bool rewarded) {
    if (const auto completion = std::exchange(m_OnRewardedVideoComplete, nullptr)) completion(rewarded);
}

// The library knows nothing of a fallback, so code that must wait for both, as Update does, passes
// true.
bool AdFrameworkManager::IsActive(bool includeFallback) const {
    return (includeFallback && m_FallbackActive) || AdFrameworkInterface::IsActive();
}

// Collecting a reward removes it: after a reward of 25 the first call gives 25 and the next gives
// 0. An unknown currency also gives 0 with error 0, so the outputs are set in every case.
void AdFrameworkManager::GetLastReward(const std::string& currency, std::int32_t& amount, std::int32_t& error) {
    amount = 0;
    error = 0;
    const auto found = m_Rewards.find(currency);
    if (found == m_Rewards.end()) return;
    amount = found->second.m_Amount;
    error = found->second.m_Error;
    m_Rewards.erase(found);
}

// Holds one reward per currency. A new one replaces an uncollected one and is not added to it: 10
// followed by 5 leaves 5.
void AdFrameworkManager::SetupReward(const std::string& currency, std::int32_t amount, std::int32_t error) {
    m_Rewards[currency] = {amount, error};
}

void AdFrameworkManager::SetPaymentMade() { AdFrameworkInterface::SetPaymentMade(1); }

// Kept until RewardGivenCallback clears it.
void AdFrameworkManager::RewardQueuedCallback(const std::string& text) { m_QueuedString = text; }

void AdFrameworkManager::RewardGivenCallback(const std::string& text) {
    engine::Log::Info("AdFramework - reward given callback - message: " + text, this);
    const auto parsed = Parse(text);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warning("AdFramework - failed to parse reward message.", this);
        return;
    }
    std::string currency;
    std::int32_t amount = 0;
    std::int32_t error = 0;
    // The currency is the key itself, not a named field: {"gems": 25, "error": 0} gives currency
    // "gems", amount 25 and error 0. Should several currency keys be present, the last one in the
    // text wins, as ordered_json keeps their order.
    for (const auto& [key, value] : parsed->items()) {
        if (key == "extra") continue;
        if (key == "error") {
            error = Int32(value).value_or(0);
            continue;
        }
        currency = key;
        amount = Amount(value);
    }
    m_RewardValue = amount;
    engine::Log::Info("AdFramework - reward - currency = " + currency + " amount = " + std::to_string(amount) +
                          " - error = " + std::to_string(error),
                      this);
    // The reward is stored and logged before anyone is told, so a RewardReceived listener or the
    // completion can already collect it with GetLastReward.
    SetupReward(currency, m_RewardValue, error);
    RecordReward(m_RewardValue);
    RewardReceived.Raise(currency, m_RewardValue);
    // The completion hears whether something was paid: an amount of 0 reports false even though a
    // reward message came.
    TellRewardedVideoComplete(m_RewardValue != 0);
    m_QueuedString.reset();
    m_AdHasAudio = false;
}

// Only the exact text "1" means sound; any other text, an empty one included, means none.
void AdFrameworkManager::AdvertHasAudioCallback(const std::string& text) {
    m_AdHasAudio = text == "1";
    AdvertsHaveAudio.Raise(m_AdHasAudio);
}

// Starts from a closed banner and raises the event in every case, so an unreadable message tells
// listeners that no banner is showing, with height 0. {"banners": {"showing": 1, "top": 1,
// "height": 90}} raises true, true, 90.
void AdFrameworkManager::BannerAdvertOpenedCallback(const std::string& text) {
    m_BannerAdShowing = false;
    bool top = false;
    std::int32_t height = 0;
    const auto parsed = Parse(text);
    if (parsed && parsed->is_object()) {
        const auto banners = parsed->find("banners");
        if (banners != parsed->end() && banners->is_object()) {
            if (const auto showing = Int32Member(*banners, "showing")) m_BannerAdShowing = *showing != 0;
            top = Int32Member(*banners, "top").value_or(0) != 0;
            height = Int32Member(*banners, "height").value_or(0);
        }
    }
    BannerAdvertOpened.Raise(m_BannerAdShowing, top, height);
}

// Each request starts with a reward of 0, which RecordReward fills in later.
void AdFrameworkManager::RecordRequest(bool video, const std::string& location, bool shown) {
    m_AdvertRequests.push_back({video, location, shown, 0});
}

// Looks from the newest request backwards, passing over interstitials, and stops at the first
// video. If that video was not shown, the amount is dropped rather than credited to an older one.
// With a shown video followed by an interstitial, the video gets the amount.
void AdFrameworkManager::RecordReward(std::int32_t amount) {
    for (auto it = m_AdvertRequests.rbegin(); it != m_AdvertRequests.rend(); ++it)
        if (it->m_bVideo) {
            if (it->m_bShown) it->m_Reward = amount;
            return;
        }
}

// The queries from here on go straight to the library and keep no copy, so two calls in a row may
// answer differently.
bool AdFrameworkManager::CanShowInterstitial(const std::string& location) const {
    return AdFrameworkInterface::CanShowInterstitial(location);
}
bool AdFrameworkManager::HasInterstitialCache() const { return AdFrameworkInterface::HasInterstitialCache(); }
std::int32_t AdFrameworkManager::GetTimeSinceInterstitial() const {
    return AdFrameworkInterface::GetTimeSinceInterstitial();
}
std::int32_t AdFrameworkManager::GetInterstitialSkipCount(const std::string& location) const {
    return AdFrameworkInterface::GetInterstitialSkipCount(location);
}
std::int32_t AdFrameworkManager::GetInterstitialsRemaining(const std::string& location) const {
    return AdFrameworkInterface::GetInterstitialsRemaining(location);
}
std::int32_t AdFrameworkManager::GetInterstitialAvailableTime(const std::string& location) const {
    return AdFrameworkInterface::GetInterstitialAvailableTime(location);
}
bool AdFrameworkManager::CanShowRewardedVideo(const std::string& location) const {
    return AdFrameworkInterface::CanShowRewardedVideo(location);
}
bool AdFrameworkManager::HasRewardedVideoCache() const { return AdFrameworkInterface::HasRewardedVideoCache(); }
std::int32_t AdFrameworkManager::GetTimeSinceRewardedVideo() const {
    return AdFrameworkInterface::GetTimeSinceRewardedVideo();
}
std::int32_t AdFrameworkManager::GetRewardedVideoAvailableTime(const std::string& location) const {
    return AdFrameworkInterface::GetRewardedVideoAvailableTime(location);
}
std::int32_t AdFrameworkManager::GetRewardedVideosRemaining(const std::string& location) const {
    return AdFrameworkInterface::GetRewardedVideosRemaining(location);
}
bool AdFrameworkManager::ShowBanner(const std::string& location) { return AdFrameworkInterface::ShowBanner(location); }
void AdFrameworkManager::HideBanner() { AdFrameworkInterface::HideBanner(); }
void AdFrameworkManager::SetInterstitialBlockTime(std::int32_t seconds) {
    AdFrameworkInterface::SetInterstitialBlockTime(seconds);
}
std::int32_t AdFrameworkManager::GetInterstitialBlockTime() const {
    return AdFrameworkInterface::GetInterstitialBlockTime();
}
void AdFrameworkManager::SetBannerBlockTime(std::int32_t seconds) { AdFrameworkInterface::SetBannerBlockTime(seconds); }
std::int32_t AdFrameworkManager::GetBannerBlockTime() const { return AdFrameworkInterface::GetBannerBlockTime(); }
bool AdFrameworkManager::CanShowOfferWall(const std::string& location) const {
    return AdFrameworkInterface::CanShowOfferWall(location);
}
bool AdFrameworkManager::GetInterstitialPaymentBlock() const {
    return AdFrameworkInterface::GetInterstitialPaymentBlock();
}
bool AdFrameworkManager::GetBannerPaymentBlock() const { return AdFrameworkInterface::GetBannerPaymentBlock(); }

// Takes no completion and leaves no entry in m_AdvertRequests. Input is blocked only after the
// library says the wall is showing, so a refusal leaves touches working.
bool AdFrameworkManager::ShowOfferWall(const std::string& location) {
    const bool shown = AdFrameworkInterface::ShowOfferWall(location);
    if (shown) AdvertGameFlow::BlockInputForAdvert();
    return shown;
}

// Entries may be empty optionals, so callers must check each one before using its name; the other
// location lists follow the same rule.
std::vector<std::optional<std::string>> AdFrameworkManager::GetInterstitialLocations() const {
    return LocationList(AdFrameworkInterface::GetInterstitialLocations());
}
std::vector<std::optional<std::string>> AdFrameworkManager::GetRewardedVideoLocations() const {
    return LocationList(AdFrameworkInterface::GetRewardedVideoLocations());
}
std::vector<std::optional<std::string>> AdFrameworkManager::GetBannerLocations() const {
    return LocationList(AdFrameworkInterface::GetBannerLocations());
}
std::vector<std::optional<std::string>> AdFrameworkManager::GetOfferWallLocations() const {
    return LocationList(AdFrameworkInterface::GetOfferWallLocations());
}
// The message is an output of each call: it is emptied first, and may be set whether the answer is
// yes or no.
bool AdFrameworkManager::TestCanShowInterstitial(const std::string& location,
                                                 std::optional<std::string>& message) const {
    return CanShowAnswer(AdFrameworkInterface::TestCanShowInterstitial(location), message);
}
bool AdFrameworkManager::TestCanShowRewardedVideo(const std::string& location,
                                                  std::optional<std::string>& message) const {
    return CanShowAnswer(AdFrameworkInterface::TestCanShowRewardedVideo(location), message);
}
bool AdFrameworkManager::TestCanShowBanner(const std::string& location, std::optional<std::string>& message) const {
    return CanShowAnswer(AdFrameworkInterface::TestCanShowBanner(location), message);
}
bool AdFrameworkManager::TestCanShowOfferWall(const std::string& location,
                                              std::optional<std::string>& message) const {
    return CanShowAnswer(AdFrameworkInterface::TestCanShowOfferWall(location), message);
}
