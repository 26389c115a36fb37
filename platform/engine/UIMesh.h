// The triangles a user-interface graphic draws: vertices in its rectangle's local units with a
// colour and two texture-coordinate channels (the second carries per-graphic data to shaders).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color color = Color::white();
    Vector2 uv0;
    Vector2 uv1;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Two triangles over a rectangle, texture coordinates 0..1 across it.
    void AddQuad(Rect r, Color color);
};

}  // namespace engine
