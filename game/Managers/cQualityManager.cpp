#include "game/Managers/cQualityManager.h"

#include "framework/Runtime/Main.h"

void cQualityManager::Awake() { Main::QualityManager = this; }

void cQualityManager::SetQualityLevel(eQuality quality) {
    m_CurrentQuality = quality;
    m_DeferredQuality = quality;
}
