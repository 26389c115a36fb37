#include "framework/CrossPromo/cCrossPromoVideoLocations.h"
#include "framework/CrossPromo/cCrossPromoVideoPlayer.h"
#include "game/Scenes/MainSceneParts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/VideoPlayer.h"

void AddCrossPromoObjects(engine::Scene& scene) {
    auto& object = scene.CreateObject("CrossPromoVideoPlayer");
    // The player finds the other two on its object when it wakes, so they come first.
    object.AddComponent<engine::VideoPlayer>();
    object.AddComponent<cCrossPromoVideoLocations>();
    object.AddComponent<cCrossPromoVideoPlayer>();
}
