#include "game/Scenes/MainSceneParts.h"
#include "platform/engine/Scene.h"

void AddSaveDataObjects(engine::Scene&) {}
