// What a camera that clears with the skybox draws behind everything: the scene's skybox material
// (RenderSettings::skybox), or the camera's own when its object has an enabled Skybox component.
// A skybox material's colours "_TopColor" and "_BottomColor" make a vertical gradient.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

namespace engine {

class Skybox : public Component {
public:
    std::shared_ptr<Material> material;
};

struct RenderSettings {
    static std::shared_ptr<Material> skybox;
};

}  // namespace engine
