#include "game/Managers/cQualityManager.h"

#include "framework/Runtime/Main.h"
#include "platform/engine/Application.h"

void cQualityManager::Awake() {
    Main::QualityManager = this;
    m_NativeResolution = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

void cQualityManager::SetQualityLevel(eQuality quality) {
    m_CurrentQuality = quality;
    m_DeferredQuality = quality;
}
