/*
 * Applies one of three quality levels to the engine and remembers it. Awake records the screen
 * sizes, then sends the stored level through SetQualityLevel, the one path here that changes
 * preset, frame rate, preference and UI borders. A level chosen for later waits in
 * m_DeferredQuality until UpdateDeferredQuality sends it down the same path.
 */
#include "game/Managers/cQualityManager.h"

#include <algorithm>
#include <string>

#include "framework/Runtime/Main.h"
#include "framework/Runtime/PlatformUtils.h"
#include "game/ExecutionOrder.h"
#include "modules/Helpers/cGlobalData.h"
#include "modules/UI/cUIManager.h"
#include "platform/android/AndroidJava.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/QualitySettings.h"

using Kelvane::Base::Runtime::PlatformUtils;

namespace {

// Width and height share one try, so if either Java call throws, both come from the screen and the
// two sources are not mixed.
engine::Vector2 DecorViewSize() {
    try {
        return {static_cast<float>(PlatformUtils::DecorViewSize("getWidth")),
                static_cast<float>(PlatformUtils::DecorViewSize("getHeight"))};
    } catch (const android::AndroidJavaException& e) {
        // Without the window's size the screen's own stands in: no render scale has touched it yet.
        engine::Log::Exception(e);
        return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    }
}

}  // namespace

const char* cQualityManager::QualityName(eQuality quality) {
    switch (quality) {
        case eQuality::LOW: return "LOW";
        case eQuality::MEDIUM: return "MEDIUM";
        case eQuality::HIGH: return "HIGH";
    }
    return "?";
}

int cQualityManager::ExecutionOrder() const { return ::ExecutionOrder::QualityManager; }

void cQualityManager::Awake() {
    Main::QualityManager = this;
    // Both sizes are read before SetQualityLevel, because a preset may change the render
    // resolution and with it what the screen reports.
    m_OriginalResolution = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    m_NativeResolution = DecorViewSize();
    auto level = eQuality::MEDIUM;
    if (engine::PlayerPrefs::HasKey(cGlobalData::PREF_KEY_QUALITY_LEVEL))
        level = static_cast<eQuality>(std::clamp(engine::PlayerPrefs::GetInt(cGlobalData::PREF_KEY_QUALITY_LEVEL), 0, 2));
    SetQualityLevel(level);
}

void cQualityManager::SetQualityLevel(eQuality quality) {
    if (!engine::QualitySettings::SetQualityLevel(PresetIndex(quality), true)) {
        engine::Log::Error("Quality preset " + std::to_string(PresetIndex(quality)) + " is missing; keeping quality " +
                               QualityName(m_CurrentQuality),
                           this);
        // Drops the waiting choice too; otherwise each UpdateDeferredQuality would try the missing
        // preset again. The stored preference stays as it was.
        m_DeferredQuality = m_CurrentQuality;
        return;
    }
    m_CurrentQuality = quality;
    engine::Application::SetTargetFrameRate(quality == eQuality::LOW ? 30 : 60);
    engine::PlayerPrefs::SetInt(cGlobalData::PREF_KEY_QUALITY_LEVEL, static_cast<int>(quality));
    engine::PlayerPrefs::Save();
    // A level may change the render resolution the borders are measured against.
    if (Main::UIManager) Main::UIManager->RecalculateUIBorders();
    // An immediate change also replaces a level still waiting, so a later UpdateDeferredQuality
    // does not undo it.
    m_DeferredQuality = quality;
}

void cQualityManager::UpdateDeferredQuality() {
    if (m_DeferredQuality != m_CurrentQuality) SetQualityLevel(m_DeferredQuality);
}
