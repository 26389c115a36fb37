// Triangle meshes of the engine's primitive shapes (sizes as MeshRenderer.h gives them), built once
// for the GPU. Triangles wind so that (b - a) x (c - a) points out of the surface.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/MeshRenderer.h"

namespace app::desktop {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

MeshData BuildPrimitiveMesh(engine::PrimitiveType type);

}  // namespace app::desktop
