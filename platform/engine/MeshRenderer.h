// Draws one primitive shape with a material at its object's transform. The shapes and their
// sizes in local space:
//   Cube     1 x 1 x 1, centred                Sphere    diameter 1, centred
//   Capsule  height 2 along y, radius 0.5      Cylinder  height 2 along y, radius 0.5
//   Plane    10 x 10 in x-z, facing +y         Quad      1 x 1 in x-y, facing -z (towards a camera looking +z)
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class MeshRenderer : public Component {
public:
    explicit MeshRenderer(PrimitiveType mesh = PrimitiveType::Cube, std::shared_ptr<Material> material = nullptr);

    PrimitiveType mesh = PrimitiveType::Cube;
    // When set, drawn in place of the primitive (in the object's local space).
    std::shared_ptr<Mesh> dynamicMesh;
    bool castShadows = true;
    bool receiveShadows = true;
    // Draws within the same render queue by this order before distance (lower first).
    int sortingOrder = 0;

    // The material as shared with other renderers (never null: a white default).
    const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the first call copies the shared one, later calls return that copy.
    Material& material();
    bool hasInstancedMaterial() const { return m_instanced; }

    // Drawn when enabled and the object is active in the hierarchy.
    bool isVisible() const { return isActiveAndEnabled(); }

private:
    std::shared_ptr<Material> m_material;
    bool m_instanced = false;
};

}  // namespace engine
