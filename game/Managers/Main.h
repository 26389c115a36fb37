// The registry of the single instance of each manager, screen manager, currency dealer and save
// component. Each owner stores itself here when it is created; readers only read. The references
// are checked: they test empty once their owner is gone (only ever at teardown).
#pragma once

#include <map>
#include <string>
#include <typeindex>

#include "modules/Save/cSaveDataComponent_Achievements.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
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
class cDailyChallengeManager;
class cObjectGenerationManager;
class cUserNotificationManager;
class cSaveDataComponent_Stats;
class cSaveDataComponent_Player;
class cSaveDataComponent_VurnStore;
class cAnalyticsManager;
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

class Main {
public:
    template <typename T>
    using R = engine::Ref<T>;

    static inline R<cSettingsScreen> SettingsScreen;
    static inline R<cSettingsScreenAndroid> SettingsScreenAndroid;
    static inline R<Varnel::VurnApp> VurnApp;
    static inline R<cHUDFPS> HUDFPS;
    static inline R<Varnel::Store::cVurnStore> VurnStore;
    static inline R<cUIManager> UIManager;
    static inline R<cGameManager> GameManager;
    static inline R<cTitleScreen> TitleScreen;
    static inline R<cAudioManager> AudioManager;
    static inline R<cInputManager> InputManager;
    static inline R<cLockerManager> LockerManager;
    static inline R<cObjectPooling> ObjectPooling;
    static inline R<cRateMeManager> RateMeManager;
    static inline R<cStadiumManager> StadiumManager;
    static inline R<cQualityManager> QualityManager;
    static inline R<Varnel::Store::cVurnStoreManager> VurnStoreManager;
    // The store manager's models are plain objects it owns, so these are plain pointers.
    static inline cInAppPurchaseMonitor* InAppPurchasing = nullptr;
    static inline cCurrencyDealer* Gems = nullptr;
    static inline cBoundedCurrencyDealer* Stars = nullptr;
    static inline cSingleSelectionCategory* Characters = nullptr;
    static inline cSingleSelectionCategory* Stadiums = nullptr;
    static inline cSimpleStoreItem* NoAds = nullptr;
    static inline R<cFreeGiftManager> FreeGiftManager;
    static inline R<cVideoAdsManager> VideoAdsManager;
    static inline R<cFreeGemsManager> FreeGemsManager;
    static inline R<cFacebookManager> FacebookManager;
    static inline R<Varnel::SaveData::cSaveDataManager> SaveDataManager;
    static inline R<cCharacterManager> CharacterManager;
    static inline R<cTweakablesManager> TweakablesManager;
    static inline R<::AdFrameworkManager> AdFrameworkManager;
    static inline R<Varnel::UI::cUIBackButtonManager> BackButtonManager;
    static inline R<cDailyChallengeManager> DailyChallengeManager;
    static inline R<cSaveDataComponent_Stats> SaveDataComponentStats;
    static inline R<cObjectGenerationManager> ObjectGenerationManager;
    static inline R<cUserNotificationManager> UserNotificationManager;
    static inline R<Varnel::SaveData::cSaveDataComponent_Scores> SaveDataComponentScores;
    static inline R<cSaveDataComponent_Player> SaveDataComponentPlayer;
    static inline R<cSaveDataComponent_VurnStore> SaveDataComponentVurnStore;
    static inline R<Varnel::SaveData::cSaveDataComponent_Achievements> SaveDataComponentAchievements;
    static inline std::map<std::type_index, const engine::Object*> m_InitialisedClasses;
    static inline std::string m_ScriptExecutionDebugMessage;

    // The running analytics manager when it is the game's own, else null.
    static cAnalyticsManager* AnalyticsManager();
    // The payloads of the save components; their components must be registered.
    static cSaveDataComponent_Stats::cSaveDataStats& SaveDataStats() { return SaveDataComponentStats->GetSaveData(); }
    static cSaveDataComponent_Player::cSaveDataPlayer& SaveDataPlayer() { return SaveDataComponentPlayer->GetSaveData(); }
    static Varnel::SaveData::cSaveDataComponent_Achievements::cSaveDataAchievements& SaveDataAchievements() {
        return SaveDataComponentAchievements->GetSaveData();
    }

    // A debugging aid: records the script's class and complains about a second one.
    static void ClassInitialised(const engine::Object& script);
    static void ShowScriptExecutionDebugMessage();
    // Hands an object to the debug menu, which does nothing in this build.
    static void Debug(const engine::Object& obj, bool all);

    // Back to a fresh process's registry (tests).
    static void Reset();
};
