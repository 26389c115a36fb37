#include "game/Managers/cObjectGenerationManager.h"

#include "game/Managers/Main.h"

void cObjectGenerationManager::Awake() { Main::ObjectGenerationManager = this; }

void cObjectGenerationManager::EnableGeneration() { SetEnabled(true); }

void cObjectGenerationManager::DisableGeneration() { SetEnabled(false); }

void cObjectGenerationManager::Continue() { SetEnabled(true); }

void cObjectGenerationManager::ResetObjects() {}

void cObjectGenerationManager::TrySpawnField(std::int32_t /*z*/) {}
