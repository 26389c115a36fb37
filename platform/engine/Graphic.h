// The base of everything a canvas draws. A graphic owns what a renderer reads: its rectangle on the
// screen, its colour (times the tint of a control that targets it and the alpha of the canvas
// groups above it), the clip rectangle of the masks above it, its draw-order key and its mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Math.h"
#include "platform/engine/UIMesh.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    // Whether touches find this graphic.
    bool raycastTarget = true;
    // Null: the canvas's default material.
    std::shared_ptr<Material> material;

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // Set by a control whose target this graphic is.
    Color tint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }
    // The colour drawn: colour times tint, alpha times the canvas groups' alpha.
    Color drawColor() const;

    Rect screenRect() const;
    // The intersection of the enabled rect masks on this object and above it, in screen pixels;
    // empty when none clips.
    std::optional<Rect> clipRect() const;
    // Valid after the canvas last collected its graphics.
    std::uint64_t drawOrderKey() const { return m_drawOrderKey; }

    // The graphic's triangles in its rectangle's local units.
    UIMesh BuildMesh() const;
    // The same into a mesh that is reused, so a renderer that keeps one allocates nothing.
    void BuildMesh(UIMesh& into) const;
    // Whether a touch at the point hits this graphic: a raycast target inside its rectangle and
    // its masks, outside any canvas group that lets raycasts through.
    bool Raycast(Vector2 screenPoint) const;

    void Awake() override;

protected:
    Graphic() : Component(RenderRole::Graphic) {}
    explicit Graphic(RenderRole role) : Component(role) {}
    // A quad over the rectangle unless a graphic draws something else.
    virtual void PopulateMesh(UIMesh& mesh) const;

private:
    friend class Canvas;
    Color m_tint = Color::white();
    std::uint64_t m_drawOrderKey = 0;
};

}  // namespace engine
