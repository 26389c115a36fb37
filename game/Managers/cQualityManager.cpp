#include "game/Managers/cQualityManager.h"

#include "framework/Runtime/Main.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Application.h"

void cQualityManager::Awake() {
    Main::QualityManager = this;
    m_NativeResolution = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

void cQualityManager::SetQualityLevel(eQuality quality) {
    m_CurrentQuality = quality;
    // A level may change the render resolution the borders are measured against.
    if (Main::UIManager) Main::UIManager->RecalculateUIBorders();
    m_DeferredQuality = quality;
}
