/*
 * Appends rectangles to a mesh as four corner vertices and six indices, offset by the vertices
 * already present so that several quads share one mesh.
 */
#include "platform/engine/UIMesh.h"

namespace engine {

void UIMesh::AddQuad(Rect r, Color color) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{r.x, r.y, 0}, color, {0, 0}, {}});
    vertices.push_back({{r.x, r.yMax(), 0}, color, {0, 1}, {}});
    vertices.push_back({{r.xMax(), r.yMax(), 0}, color, {1, 1}, {}});
    vertices.push_back({{r.xMax(), r.y, 0}, color, {1, 0}, {}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

}  // namespace engine
