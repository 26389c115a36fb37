// The C functions of the stand-in advert library that the game calls, the entry by which it
// receives the engine's C table, and the test controls that script it. Only these are exported;
// the functions the game never calls are left out, as a library of another version might.
#include <cstdint>
#include <string>

#include "platform/ads/library/AdLibrary.h"

// C linkage keeps the names unmangled so that they can be looked up by their text, and default
// visibility exports them even when the rest of the library is built with hidden symbols.
#define AD_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The common first step of the game's calls. It counts the call under the given name and ends an
// advert whose time is up, so the work that follows sees the current state. The library is
// returned so that the call can be chained.
ads::AdLibrary& Enter(const char* call) {
    ads::AdLibrary& library = ads::AdLibrary::Instance();
    library.Enter(call);
    return library;
}

// A text result stays valid until the next call of the same function.
const char* Keep(std::string& buffer, std::string text) {
    buffer = std::move(text);
    return buffer.c_str();
}

// Keeps a missing text apart from an empty one in the record: a null pointer becomes JSON null and
// "" stays an empty string.
nlohmann::json Arg(const char* text) { return text ? nlohmann::json(text) : nlohmann::json(nullptr); }

// An empty reason gives canshow "1" and msg "ok"; otherwise canshow is "0" and msg holds the
// reason. Both are texts, not numbers. Enter is not called here, so the exported function has to
// do it first.
const char* CanShowText(std::string& buffer, ads::Kind kind, const char* location) {
    const std::string why = ads::AdLibrary::Instance().WhyNot(kind, location);
    // The reason can contain the location name as the caller gave it. With the replace handler,
    // invalid UTF-8 in it cannot make dump throw through the C interface.
    return Keep(buffer, nlohmann::json{{"canshow", why.empty() ? "1" : "0"}, {"msg", why.empty() ? "ok" : why}}.dump(
                            -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

// A null table, or one older than the version this library was built against, is passed over; a
// newer one is accepted.
AD_EXPORT void EngineNativeLibrary_Attach(const EngineNativeApi* api) {
    if (api && api->version >= ENGINE_NATIVE_API_VERSION) ads::AdLibrary::Instance().Attach(api);
}

// Queue announces waiting messages to the object named here. Messages queued before a name is
// known are not announced and stay in the queue until the next drain.
AD_EXPORT void _AdFramework_preInit(const char* objectName) { Enter("preInit").PreInit(objectName); }

// Until this has been called, WhyNot refuses adverts of every kind.
AD_EXPORT void _AdFramework_init(const char* objectName, const char* json, const char* uuid) {
    Enter("init").Init(objectName, json, uuid);
}

// The second half of the message path: Queue announces that messages wait, and this call delivers
// them. Enter may end an advert first, and that advert's reward and sound messages then go out in
// this same drain.
AD_EXPORT void _AdFramework_drainMessageQueue() {
    auto& library = Enter("drainMessageQueue");
    library.Record("drainMessageQueue", nlohmann::json::array());
    library.Drain();
}

// Beyond what Enter does, the call is just recorded; the configuration and the waiting messages
// stay as they are.
AD_EXPORT void _AdFramework_kill() { Enter("kill").Record("kill", nlohmann::json::array()); }

AD_EXPORT void _AdFramework_setRewardCallbacks(const char* callbackClass, const char* rewardQueued, const char* reward,
                                               const char* rewardOfferWall, const char* purchase,
                                               const char* adHasAudio, const char* bannerAdShowing,
                                               const char* bannerClicked, const char* haveAdInfo) {
    // The order in the braces is the member numbering that Drain uses as an index: rewardQueued is
    // 0 and haveAdInfo is 7. Reordering them would send messages to the wrong methods.
    Enter("setRewardCallbacks")
        .SetRewardCallbacks(callbackClass, {rewardQueued, reward, rewardOfferWall, purchase, adHasAudio,
                                            bannerAdShowing, bannerClicked, haveAdInfo});
}

AD_EXPORT void _AdFramework_setNewData(const char* data) { Enter("setNewData").SetNewData(data); }

AD_EXPORT void _AdFramework_showNetworkStatus() {
    Enter("showNetworkStatus").Record("showNetworkStatus", nlohmann::json::array());
}

AD_EXPORT void _AdFramework_setListenToReachability(std::int32_t listen) {
    Enter("setListenToReachability").Record("setListenToReachability", nlohmann::json::array({listen}));
}

// The request is recorded before Show decides, so a refused one appears in the record too. Without
// a currency argument, the location's own currency is paid.
AD_EXPORT std::int32_t _AdFramework_showOfferWall(const char* location) {
    auto& library = Enter("showOfferWall");
    library.Record("showOfferWall", nlohmann::json::array({Arg(location)}));
    return library.Show(ads::Kind::OfferWall, location, nullptr);
}

AD_EXPORT std::int32_t _AdFramework_canShowOfferWall(const char* location) {
    // An empty reason means nothing stands in the way, so the result is 1 when the advert can
    // show.
    return Enter("canShowOfferWall").WhyNot(ads::Kind::OfferWall, location).empty();
}

// This can return 0 right after canShowInterstitial returned 1: WhyNot does not look at the skip
// count, which Show uses up request by request.
AD_EXPORT std::int32_t _AdFramework_showInterstitial(const char* location) {
    auto& library = Enter("showInterstitial");
    library.Record("showInterstitial", nlohmann::json::array({Arg(location)}));
    return library.Show(ads::Kind::Interstitial, location, nullptr);
}

AD_EXPORT std::int32_t _AdFramework_canShowInterstitial(const char* location) {
    return Enter("canShowInterstitial").WhyNot(ads::Kind::Interstitial, location).empty();
}

// Tells whether some interstitial location has an advert at all; blocks, waits and remaining
// counts play no part.
AD_EXPORT std::int32_t _AdFramework_hasInterstitialCache() {
    return Enter("hasInterstitialCache").HasCache(ads::Kind::Interstitial);
}

AD_EXPORT std::int32_t _AdFramework_hasRewardedVideoCache() {
    return Enter("hasRewardedVideoCache").HasCache(ads::Kind::Rewarded);
}

// The currency passed here takes the place of the location's own, unless it is null or empty.
AD_EXPORT std::int32_t _AdFramework_showRewardedVideo(const char* location, const char* currency) {
    auto& library = Enter("showRewardedVideo");
    library.Record("showRewardedVideo", nlohmann::json::array({Arg(location), Arg(currency)}));
    return library.Show(ads::Kind::Rewarded, location, currency);
}

AD_EXPORT std::int32_t _AdFramework_canShowRewardedVideo(const char* location) {
    return Enter("canShowRewardedVideo").WhyNot(ads::Kind::Rewarded, location).empty();
}

// The location's kind is not checked, so this and the rewarded video version give the same seconds
// for the same location.
AD_EXPORT std::int32_t _AdFramework_getInterstitialAvailableTime(const char* location) {
    return Enter("getInterstitialAvailableTime").AvailableTime(location);
}

AD_EXPORT std::int32_t _AdFramework_getRewardedVideoAvailableTime(const char* location) {
    return Enter("getRewardedVideoAvailableTime").AvailableTime(location);
}

// Counted from the end of the last interstitial, not its start; -1 when none has ended yet.
AD_EXPORT std::int32_t _AdFramework_getTimeSinceInterstitial() {
    return Enter("getTimeSinceInterstitial").TimeSince(ads::Kind::Interstitial);
}

// Offer walls count here too, because End files each advert that is not an interstitial under the
// video time.
AD_EXPORT std::int32_t _AdFramework_getTimeSinceRewardedVideo() {
    return Enter("getTimeSinceRewardedVideo").TimeSince(ads::Kind::Rewarded);
}

// An unknown location, or one of another kind, gives 0.
AD_EXPORT std::int32_t _AdFramework_getInterstitialsRemaining(const char* location) {
    return Enter("getInterstitialsRemaining").Remaining(ads::Kind::Interstitial, location);
}

AD_EXPORT std::int32_t _AdFramework_getRewardedVideosRemaining(const char* location) {
    return Enter("getRewardedVideosRemaining").Remaining(ads::Kind::Rewarded, location);
}

AD_EXPORT std::int32_t _AdFramework_getRewardValueForLocation(const char* location) {
    const ads::Location* config = Enter("getRewardValueForLocation").Find(location);
    // A result of 0 can mean an unknown location as well as one without a reward.
    return config ? config->reward : 0;
}

AD_EXPORT const char* _AdFramework_getRewardFallbackForLocation(const char* location) {
    // Each function that returns text has its own buffer, so a call to one does not overwrite the
    // text another handed out.
    static std::string buffer;
    const ads::Location* config = Enter("getRewardFallbackForLocation").Find(location);
    // Null covers both an unknown location and one without a fallback.
    if (!config || !config->fallback) return nullptr;
    return Keep(buffer, config->fallback->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// A banner never becomes the playing advert, so it can show during one and does not make isActive
// return 1.
AD_EXPORT std::int32_t _AdFramework_showAdBanner(const char* location) {
    auto& library = Enter("showAdBanner");
    library.Record("showAdBanner", nlohmann::json::array({Arg(location)}));
    return library.Show(ads::Kind::Banner, location, nullptr);
}

AD_EXPORT void _AdFramework_hideAdBanner() {
    auto& library = Enter("hideAdBanner");
    library.Record("hideAdBanner", nlohmann::json::array());
    library.HideBanner();
}

// Stays 1 for a while after an advert has ended, until its closing messages have been sent and
// have had a frame to land.
AD_EXPORT std::int32_t _AdFramework_isActive() { return Enter("isActive").IsActive(); }

AD_EXPORT void _AdFramework_paymentMade(std::int32_t value) {
    auto& library = Enter("paymentMade");
    library.Record("paymentMade", nlohmann::json::array({value}));
    library.PaymentMade(value);
}

AD_EXPORT void _AdFramework_setInterstitialBlockTime(std::int32_t seconds) {
    auto& library = Enter("setInterstitialBlockTime");
    library.Record("setInterstitialBlockTime", nlohmann::json::array({seconds}));
    library.SetBlockTime(ads::Kind::Interstitial, seconds);
}

// Gives the time left, not the length that was set: a block of 30 seconds read 10 seconds later
// gives 20.
AD_EXPORT std::int32_t _AdFramework_getInterstitialBlockTime() {
    return Enter("getInterstitialBlockTime").BlockTime(ads::Kind::Interstitial);
}

// PaymentBlock takes no kind, so the banner version below gives the same answer.
AD_EXPORT std::int32_t _AdFramework_getInterstitialPaymentBlock() {
    return Enter("getInterstitialPaymentBlock").PaymentBlock();
}

AD_EXPORT void _AdFramework_setBannerBlockTime(std::int32_t seconds) {
    auto& library = Enter("setBannerBlockTime");
    library.Record("setBannerBlockTime", nlohmann::json::array({seconds}));
    library.SetBlockTime(ads::Kind::Banner, seconds);
}

AD_EXPORT std::int32_t _AdFramework_getBannerBlockTime() { return Enter("getBannerBlockTime").BlockTime(ads::Kind::Banner); }

AD_EXPORT std::int32_t _AdFramework_getBannerPaymentBlock() { return Enter("getBannerPaymentBlock").PaymentBlock(); }

// The configured number of skips, not how many of them are still left.
AD_EXPORT std::int32_t _AdFramework_getInterstitialSkipCount(const char* location) {
    const ads::Location* config = Enter("getInterstitialSkipCount").Find(location);
    return config ? config->skip : 0;
}

AD_EXPORT const char* _AdFramework_testCanShowInterstitial(const char* location) {
    static std::string buffer;
    // Called here and not in CanShowText so that the call is counted under its own name. It has to
    // come before the check, or an advert whose time is up would still be reported as showing.
    Enter("testCanShowInterstitial");
    return CanShowText(buffer, ads::Kind::Interstitial, location);
}

AD_EXPORT const char* _AdFramework_testCanShowRewardedVideo(const char* location) {
    static std::string buffer;
    Enter("testCanShowRewardedVideo");
    return CanShowText(buffer, ads::Kind::Rewarded, location);
}

AD_EXPORT const char* _AdFramework_testCanShowOfferWall(const char* location) {
    static std::string buffer;
    Enter("testCanShowOfferWall");
    return CanShowText(buffer, ads::Kind::OfferWall, location);
}

AD_EXPORT const char* _AdFramework_testCanShowBanner(const char* location) {
    static std::string buffer;
    Enter("testCanShowBanner");
    return CanShowText(buffer, ads::Kind::Banner, location);
}

AD_EXPORT const char* _AdFramework_getInterstitialLocations() {
    static std::string buffer;
    return Keep(buffer, Enter("getInterstitialLocations").Locations(ads::Kind::Interstitial));
}

AD_EXPORT const char* _AdFramework_getRewardedVideoLocations() {
    static std::string buffer;
    return Keep(buffer, Enter("getRewardedVideoLocations").Locations(ads::Kind::Rewarded));
}

AD_EXPORT const char* _AdFramework_getBannerLocations() {
    static std::string buffer;
    return Keep(buffer, Enter("getBannerLocations").Locations(ads::Kind::Banner));
}

AD_EXPORT const char* _AdFramework_getOfferWallLocations() {
    static std::string buffer;
    return Keep(buffer, Enter("getOfferWallLocations").Locations(ads::Kind::OfferWall));
}

// Test controls.

// The advert on screen ends now, as if its time were up.
AD_EXPORT void AdFrameworkTest_finishAdvert() { ads::AdLibrary::Instance().FinishAdvert(); }

// Queues a message for a callback member (0 to 7, in setRewardCallbacks order) and announces the
// drain, as the library does for its own; any thread.
AD_EXPORT void AdFrameworkTest_queueMessage(std::int32_t member, const char* text) {
    // Goes round Enter, whose call counts have no lock, since this function may run on any thread;
    // the queue it reaches has one.
    ads::AdLibrary::Instance().QueueMessage(member, text);
}

// How long the next adverts play, in seconds of unscaled engine time.
AD_EXPORT void AdFrameworkTest_setAdvertSeconds(double seconds) { ads::AdLibrary::Instance().SetAdvertSeconds(seconds); }

// How many times the C function (named without its prefix) was called.
AD_EXPORT std::int32_t AdFrameworkTest_callCount(const char* call) { return ads::AdLibrary::Instance().CallCount(call); }
