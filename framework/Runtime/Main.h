// The registry of the single instance of each manager, screen manager, currency dealer and save
// component. Each owner stores itself here when it is created; readers only read. The references
// are checked: they test empty once their owner is gone (only ever at teardown).
#pragma once

#include <map>
#include <string>
#include <typeindex>

#include "platform/engine/Ref.h"

class cSettingsScreen;
class cSettingsScreenAndroid;
class cHUDFPS;
class cUIManager;
class cGameManager;
class cTitleScreen;
class cAudioManager;
class cInputManager;
class cLockerManager;
class cObjectPooling;
class cRateMeManager;
class cStadiumManager;
class cQualityManager;
class cInAppPurchaseMonitor;
class cCurrencyDealer;
class cBoundedCurrencyDealer;
class cSingleSelectionCategory;
class cSimpleStoreItem;
class cFreeGiftManager;
class cVideoAdsManager;
class cFreeGemsManager;
class cFacebookManager;
class cCharacterManager;
class cTweakablesManager;
class AdFrameworkManager;
class cAnalyticsManager;
class cDailyChallengeManager;
class cObjectGenerationManager;
class cUserNotificationManager;
class cSaveDataComponent_Stats;
class cSaveDataComponent_Player;
class cSaveDataComponent_VurnStore;
namespace Varnel {
class VurnApp;
namespace Store {
class cVurnStore;
class cVurnStoreManager;
}  // namespace Store
namespace SaveData {
class cSaveDataManager;
class cSaveDataComponent_Achievements;
class cSaveDataComponent_Scores;
}  // namespace SaveData
namespace UI {
class cUIBackButtonManager;
}
}  // namespace Varnel

// Every entry, as (type, name). The members and Reset() are both generated from this one list, so an
// entry cannot be left out of the reset. The store manager's models are plain objects it owns, so
// those entries are plain pointers.
#define RB_MAIN_ENTRIES(X)                                                                           \
    X(engine::Ref<cSettingsScreen>, SettingsScreen)                                                  \
    X(engine::Ref<cSettingsScreenAndroid>, SettingsScreenAndroid)                                    \
    X(engine::Ref<Varnel::VurnApp>, VurnApp)                                                         \
    X(engine::Ref<cHUDFPS>, HUDFPS)                                                                  \
    X(engine::Ref<Varnel::Store::cVurnStore>, VurnStore)                                             \
    X(engine::Ref<cUIManager>, UIManager)                                                            \
    X(engine::Ref<cGameManager>, GameManager)                                                        \
    X(engine::Ref<cTitleScreen>, TitleScreen)                                                        \
    X(engine::Ref<cAudioManager>, AudioManager)                                                      \
    X(engine::Ref<cInputManager>, InputManager)                                                      \
    X(engine::Ref<cLockerManager>, LockerManager)                                                    \
    X(engine::Ref<cObjectPooling>, ObjectPooling)                                                    \
    X(engine::Ref<cRateMeManager>, RateMeManager)                                                    \
    X(engine::Ref<cStadiumManager>, StadiumManager)                                                  \
    X(engine::Ref<cQualityManager>, QualityManager)                                                  \
    X(engine::Ref<Varnel::Store::cVurnStoreManager>, VurnStoreManager)                               \
    X(cInAppPurchaseMonitor*, InAppPurchasing)                                                       \
    X(cCurrencyDealer*, Gems)                                                                        \
    X(cBoundedCurrencyDealer*, Stars)                                                                \
    X(cSingleSelectionCategory*, Characters)                                                         \
    X(cSingleSelectionCategory*, Stadiums)                                                           \
    X(cSimpleStoreItem*, NoAds)                                                                      \
    X(engine::Ref<cFreeGiftManager>, FreeGiftManager)                                                \
    X(engine::Ref<cVideoAdsManager>, VideoAdsManager)                                                \
    X(engine::Ref<cFreeGemsManager>, FreeGemsManager)                                                \
    X(engine::Ref<cFacebookManager>, FacebookManager)                                                \
    X(engine::Ref<Varnel::SaveData::cSaveDataManager>, SaveDataManager)                              \
    X(engine::Ref<cCharacterManager>, CharacterManager)                                              \
    X(engine::Ref<cTweakablesManager>, TweakablesManager)                                            \
    X(engine::Ref<::AdFrameworkManager>, AdFrameworkManager)                                         \
    X(engine::Ref<::cAnalyticsManager>, AnalyticsManager)                                            \
    X(engine::Ref<Varnel::UI::cUIBackButtonManager>, BackButtonManager)                              \
    X(engine::Ref<cDailyChallengeManager>, DailyChallengeManager)                                    \
    X(engine::Ref<cSaveDataComponent_Stats>, SaveDataComponentStats)                                 \
    X(engine::Ref<cObjectGenerationManager>, ObjectGenerationManager)                                \
    X(engine::Ref<cUserNotificationManager>, UserNotificationManager)                                \
    X(engine::Ref<Varnel::SaveData::cSaveDataComponent_Scores>, SaveDataComponentScores)             \
    X(engine::Ref<cSaveDataComponent_Player>, SaveDataComponentPlayer)                               \
    X(engine::Ref<cSaveDataComponent_VurnStore>, SaveDataComponentVurnStore)                         \
    X(engine::Ref<Varnel::SaveData::cSaveDataComponent_Achievements>, SaveDataComponentAchievements) \
    X(Main::InitialisedClasses, m_InitialisedClasses)                                                \
    X(std::string, m_ScriptExecutionDebugMessage)

class Main {
public:
    template <typename T>
    using R = engine::Ref<T>;
    // The first instance of each script class, for the double-initialisation check.
    using InitialisedClasses = std::map<std::type_index, const engine::Object*>;

#define RB_MAIN_MEMBER(type, name) static inline type name{};
    RB_MAIN_ENTRIES(RB_MAIN_MEMBER)
#undef RB_MAIN_MEMBER

    // A debugging aid: records the script's class and complains about a second one.
    static void ClassInitialised(const engine::Object& script);
    static void ShowScriptExecutionDebugMessage();
    // Hands an object to the debug menu, which does nothing in this build.
    static void Debug(const engine::Object& obj, bool all);

    // Back to a fresh process's registry (tests).
    static void Reset();
};
