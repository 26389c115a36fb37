#include "game/Managers/cQualityManager.h"

#include "game/Managers/Main.h"

void cQualityManager::Awake() { Main::QualityManager = this; }

void cQualityManager::SetQualityLevel(eQuality quality) {
    m_CurrentQuality = quality;
    m_DeferredQuality = quality;
}
