// The placeholder look of scene data: a child object drawn as a coloured primitive.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/MeshRenderer.h"

namespace engine {
class GameObject;
}

// A child of `parent` named `name`, at `at` with `scale`, drawn as `shape` in `color`.
engine::GameObject& Shape(engine::GameObject& parent, const std::string& name, engine::PrimitiveType shape,
                          engine::Color color, engine::Vector3 at, engine::Vector3 scale, bool transparent = false);
