/*
 * Keeps the registry's bookkeeping: a record of which script classes have started, a text trace of
 * the order they did so, and the clearing of every shared reference. Scripts report themselves
 * through ClassInitialised, which feeds both the record and the trace. The trace is only written
 * to the log on request, and Reset empties it together with the references.
 */
#include "game/Managers/Main.h"

#include <typeinfo>

#include "modules/Analytics/cAnalyticsManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Time.h"

namespace {
const bool g_reset = engine::StaticReset::Register([] { Main::Reset(); });
}

// The first instance of a class stays on record; a second is logged as an error and does not
// replace it. Both add a trace line of frame number and name, such as "[12] Name".
void Main::ClassInitialised(const engine::Object& script) {
    const std::type_index type(typeid(script));
    auto it = m_InitialisedClasses.find(type);
    if (it != m_InitialisedClasses.end()) {
        engine::Log::Error("Class " + script.ToString() + " already initialised -> " + it->second->ToString());
    } else {
        m_InitialisedClasses.emplace(type, &script);
    }
    m_ScriptExecutionDebugMessage =
        m_ScriptExecutionDebugMessage + "[" + std::to_string(engine::Time::frameCount()) + "] " + script.ToString() + "\n";
}

cAnalyticsManager* Main::AnalyticsManager() {
    // The cast also gives null for a null instance, so no separate check is needed.
    return dynamic_cast<cAnalyticsManager*>(Kelvane::Analytics::AbstractAnalyticsManager::Instance());
}

void Main::ShowScriptExecutionDebugMessage() { engine::Log::Warning(m_ScriptExecutionDebugMessage); }

void Main::Debug(const engine::Object&, bool) {}

// A static added to the registry must be cleared here too, or its value carries over a reset. The
// plain pointers are dropped, not deleted, because the store manager owns those models.
void Main::Reset() {
    SettingsScreen = nullptr;
    SettingsScreenAndroid = nullptr;
    VurnApp = nullptr;
    HUDFPS = nullptr;
    VurnStore = nullptr;
    UIManager = nullptr;
    GameManager = nullptr;
    TitleScreen = nullptr;
    AudioManager = nullptr;
    InputManager = nullptr;
    LockerManager = nullptr;
    ObjectPooling = nullptr;
    RateMeManager = nullptr;
    StadiumManager = nullptr;
    QualityManager = nullptr;
    VurnStoreManager = nullptr;
    InAppPurchasing = nullptr;
    Gems = nullptr;
    Stars = nullptr;
    Characters = nullptr;
    Stadiums = nullptr;
    NoAds = nullptr;
    FreeGiftManager = nullptr;
    VideoAdsManager = nullptr;
    FreeGemsManager = nullptr;
    FacebookManager = nullptr;
    SaveDataManager = nullptr;
    CharacterManager = nullptr;
    TweakablesManager = nullptr;
    AdFrameworkManager = nullptr;
    BackButtonManager = nullptr;
    DailyChallengeManager = nullptr;
    SaveDataComponentStats = nullptr;
    ObjectGenerationManager = nullptr;
    UserNotificationManager = nullptr;
    SaveDataComponentScores = nullptr;
    SaveDataComponentPlayer = nullptr;
    SaveDataComponentVurnStore = nullptr;
    SaveDataComponentAchievements = nullptr;
    m_InitialisedClasses.clear();
    m_ScriptExecutionDebugMessage.clear();
}
