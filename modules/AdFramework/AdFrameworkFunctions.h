// The advert library's C functions, in the library's order, as one table: the bridge operation's
// result, its name, the C function's name without the "_AdFramework_" prefix, the operation's
// parameters and the names they are passed on by. AdFrameworkInterface declares and defines one
// pass-through per row from it; `Text` is a nullable UTF-8 text.
#pragma once

// Lists the advert calls once, so that their declarations, definitions, slot numbers and count
// cannot drift apart. A user passes a macro as X, and the table applies it to each row in turn.
// AdFrameworkInterface.h expands it into static declarations; AdFrameworkInterface.cpp expands it
// into the Slot enumerators and again into the function bodies; AdFrameworkLibrary.cpp expands it
// into a sum that sizes its slot array. The table holds no code of its own, and `Text` has to be a
// visible name wherever a macro uses the result or parameter column.
#define RB_ADFRAMEWORK_FUNCTIONS(X)                                                                              \
    X(void, SetGDPRConsent, setGDPRConsent, (bool bConsented), (bConsented))                                     \
    X(void, SetCCPAConsent, setCCPAConsent, (bool bSellData), (bSellData))                                       \
    X(void, PreInit, preInit, (const Text& objectName), (objectName))                                            \
    X(void, Init, init, (const Text& objectName, const Text& json, const Text& uuid), (objectName, json, uuid))   \
    X(void, DrainMessageQueue, drainMessageQueue, (), ())                                                        \
    X(void, Kill, kill, (), ())                                                                                  \
    X(void, SetRewardCallbacks, setRewardCallbacks,                                                              \
      (const Text& callbackClass, const Text& callbackRewardQueuedFunction, const Text& callbackRewardFunction, \
       const Text& callbackRewardOfferWallFunction, const Text& callbackPurchaseFunction,                       \
       const Text& callbackAdHasAudioFunction, const Text& callbackBannerAdShowingFunction,                     \
       const Text& callbackBannerClickedFunction, const Text& callbackHaveAdInfoFunction),                      \
      (callbackClass, callbackRewardQueuedFunction, callbackRewardFunction, callbackRewardOfferWallFunction,    \
       callbackPurchaseFunction, callbackAdHasAudioFunction, callbackBannerAdShowingFunction,                   \
       callbackBannerClickedFunction, callbackHaveAdInfoFunction))                                              \
    X(void, SetNewData, setNewData, (const Text& strData), (strData))                                            \
    X(void, ShowNetworkStatus, showNetworkStatus, (), ())                                                        \
    X(void, EnableTestSuite, enableTestSuite, (), ())                                                            \
    X(void, LaunchTestSuite, launchTestSuite, (), ())                                                            \
    X(void, SetListenToReachability, setListenToReachability, (bool bListen), (bListen))                         \
    X(bool, ShowOfferWall, showOfferWall, (const Text& pszLocation), (pszLocation))                              \
    X(bool, CanShowOfferWall, canShowOfferWall, (const Text& pszLocation), (pszLocation))                        \
    X(bool, ShowInterstitial, showInterstitial, (const Text& pszLocation), (pszLocation))                        \
    X(bool, CanShowInterstitial, canShowInterstitial, (const Text& pszLocation), (pszLocation))                  \
    X(bool, HasInterstitialCache, hasInterstitialCache, (), ())                                                  \
    X(bool, HasRewardedVideoCache, hasRewardedVideoCache, (), ())                                                \
    X(bool, HasOfferWallCache, hasOfferWallCache, (), ())                                                        \
    X(bool, ShowRewardedVideo, showRewardedVideo, (const Text& pszLocation, const Text& pszCurrency),            \
      (pszLocation, pszCurrency))                                                                                \
    X(bool, CanShowRewardedVideo, canShowRewardedVideo, (const Text& pszLocation), (pszLocation))                \
    X(void, EnableVideoLogMessages, enableVideoLogMessages, (bool bEnable), (bEnable))                           \
    X(void, EnableAdInfoLogMessages, enableAdInfoLogMessages, (bool bEnable), (bEnable))                         \
    X(void, EnableOfferWallVCSCheck, enableOfferWallVCSCheck, (bool bEnable, float fSetTickTimer),               \
      (bEnable, fSetTickTimer))                                                                                  \
    X(std::int32_t, GetInterstitialAvailableTime, getInterstitialAvailableTime, (const Text& pszLocation),      \
      (pszLocation))                                                                                             \
    X(std::int32_t, GetRewardedVideoAvailableTime, getRewardedVideoAvailableTime, (const Text& pszLocation),    \
      (pszLocation))                                                                                             \
    X(std::int32_t, GetTimeSinceInterstitial, getTimeSinceInterstitial, (), ())                                  \
    X(std::int32_t, GetTimeSinceRewardedVideo, getTimeSinceRewardedVideo, (), ())                                \
    X(std::int32_t, GetInterstitialsRemaining, getInterstitialsRemaining, (const Text& pszLocation),            \
      (pszLocation))                                                                                             \
    X(std::int32_t, GetRewardedVideosRemaining, getRewardedVideosRemaining, (const Text& pszLocation),          \
      (pszLocation))                                                                                             \
    X(std::int32_t, GetRewardForNonPremiumCurrency, getRewardForNonPremiumCurrency, (const Text& pszCurrency),  \
      (pszCurrency))                                                                                             \
    X(Text, GetRewardCurrencyForLocation, getRewardCurrencyForLocation, (const Text& pszLocation), (pszLocation)) \
    X(std::int32_t, GetRewardValueForLocation, getRewardValueForLocation, (const Text& pszLocation),            \
      (pszLocation))                                                                                             \
    X(Text, GetRewardFallbackForLocation, getRewardFallbackForLocation, (const Text& pszLocation), (pszLocation)) \
    X(void, CacheBanner, cacheAdBanner, (), ())                                                                  \
    X(bool, ShowBanner, showAdBanner, (const Text& pszLocation), (pszLocation))                                  \
    X(void, HideBanner, hideAdBanner, (), ())                                                                    \
    X(void, SetDeviceOrientation, setDeviceOrientation, (bool bPortrait), (bPortrait))                           \
    X(bool, IsActive, isActive, (), ())                                                                          \
    X(void, SetPaymentMade, paymentMade, (std::int32_t nValue), (nValue))                                        \
    X(void, SetPlayBillingResolution, iap_ad_playBillingResolution, (std::int32_t billingResponseCode),          \
      (billingResponseCode))                                                                                     \
    X(void, SetOtherBillingResolution, iap_ad_otherResolution, (std::int32_t resolution), (resolution))          \
    X(void, SetInterstitialBlockTime, setInterstitialBlockTime, (std::int32_t nSeconds), (nSeconds))             \
    X(std::int32_t, GetInterstitialBlockTime, getInterstitialBlockTime, (), ())                                  \
    X(bool, GetInterstitialPaymentBlock, getInterstitialPaymentBlock, (), ())                                    \
    X(void, SetBannerBlockTime, setBannerBlockTime, (std::int32_t nSeconds), (nSeconds))                         \
    X(std::int32_t, GetBannerBlockTime, getBannerBlockTime, (), ())                                              \
    X(bool, GetBannerPaymentBlock, getBannerPaymentBlock, (), ())                                                \
    X(std::int32_t, GetInterstitialSkipCount, getInterstitialSkipCount, (const Text& pszLocation), (pszLocation)) \
    X(void, ResetInterstitialShownCounter, resetInterstitialShownCounter,                                        \
      (const Text& pszLocation, bool bUseRemoteOffset), (pszLocation, bUseRemoteOffset))                         \
    X(Text, TestCanShowInterstitial, testCanShowInterstitial, (const Text& pszLocation), (pszLocation))          \
    X(Text, TestCanShowRewardedVideo, testCanShowRewardedVideo, (const Text& pszLocation), (pszLocation))        \
    X(Text, TestCanShowOfferWall, testCanShowOfferWall, (const Text& pszLocation), (pszLocation))                \
    X(Text, TestCanShowBanner, testCanShowBanner, (const Text& pszLocation), (pszLocation))                      \
    X(std::int32_t, GetInterstitialsWillBlockTime, getInterstitialsWillBlockTime, (), ())                        \
    X(std::int32_t, GetVideosWillBlockTime, getVideosWillBlockTime, (), ())                                      \
    X(std::int32_t, GetInterstitialBlockedByInterstitialTime, getInterstitialBlockInterstitialsTime, (), ())     \
    X(std::int32_t, GetInterstitialBlockedByRewardedVideoTime, getVideosBlockInterstitialsTime, (), ())          \
    X(Text, GetInterstitialLocations, getInterstitialLocations, (), ())                                          \
    X(Text, GetRewardedVideoLocations, getRewardedVideoLocations, (), ())                                        \
    X(Text, GetBannerLocations, getBannerLocations, (), ())                                                      \
    X(Text, GetOfferWallLocations, getOfferWallLocations, (), ())                                                \
    X(std::int32_t, GetTimerEvent, getTimerEvent, (const Text& name), (name))                                    \
    X(void, SetTimerEvent, setTimerEvent, (const Text& name), (name))
