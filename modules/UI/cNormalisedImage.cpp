/*
 * Builds the ordinary image mesh, measures its bounds and writes each vertex's relative position
 * into uv1.
 */
#include "modules/UI/cNormalisedImage.h"

#include <algorithm>

void cNormalisedImage::PopulateMesh(engine::UIMesh& mesh) const {
    engine::Image::PopulateMesh(mesh);
    // The bounds start from vertex 0, so an empty mesh has to leave here.
    if (mesh.vertices.empty()) return;
    float minX = mesh.vertices[0].position.x, maxX = minX;
    float minY = mesh.vertices[0].position.y, maxY = minY;
    for (const auto& v : mesh.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // A flat axis has no extent to normalise by: its coordinate is 0.
    const float sx = maxX - minX > 0 ? 1 / (maxX - minX) : 0;
    const float sy = maxY - minY > 0 ? 1 / (maxY - minY) : 0;
    // With x running from -50 to 150, sx is 1/200 and a vertex at 0 gets 0.25.
    for (auto& v : mesh.vertices) v.uv1 = {(v.position.x - minX) * sx, (v.position.y - minY) * sy};
}
