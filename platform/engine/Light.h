// A light. Only directional lights for now: they shine along their object's forward axis with a
// colour and an intensity; the renderer adds a flat ambient term so unlit sides stay readable.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

enum class LightType { Directional };

class Light : public Component {
public:
    Light() : Component(RenderRole::Light) {}
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.f;
    bool shadows = false;
};

}  // namespace engine
