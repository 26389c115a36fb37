// A graphic that draws a mesh given to it (with both texture-coordinate channels) instead of a
// quad; an empty mesh draws nothing but the graphic still takes touches over its rectangle.
#pragma once

#include "platform/engine/Graphic.h"

namespace engine {

class MeshGraphic : public Graphic {
public:
    MeshGraphic() : Graphic(RenderRole::OwnMesh) {}
    void SetMesh(UIMesh mesh) { m_mesh = std::move(mesh); }
    const UIMesh& mesh() const { return m_mesh; }

protected:
    void PopulateMesh(UIMesh& mesh) const override { mesh = m_mesh; }

private:
    UIMesh m_mesh;
};

}  // namespace engine
