#include "game/Scenes/MainSceneParts.h"
#include "platform/engine/Scene.h"

void AddGameplayObjects(engine::Scene&) {}
