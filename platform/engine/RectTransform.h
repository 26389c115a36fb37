// A user-interface rectangle placed inside its parent's rectangle by anchors (fractions of the
// parent), a pivot (fraction of itself), a size beyond the anchors' span and a position from the
// anchors' reference point. The object's local position is derived from these whenever the
// rectangle's geometry is read, so a parent resized by its canvas carries its children along.
#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector3 anchoredPosition3D{};

    Vector2 anchoredPosition() const { return {anchoredPosition3D.x, anchoredPosition3D.y}; }
    void SetAnchoredPosition(Vector2 p) { anchoredPosition3D = {p.x, p.y, anchoredPosition3D.z}; }
    // Stretches over the parent with these insets from its edges (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in its own local units, with the pivot at the origin.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The bounding rectangle in the root canvas's units, origin at the canvas's bottom left.
    Rect canvasRect() const;
    // The bounding rectangle in screen pixels, origin bottom-left.
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 point) const;
    // Places this rectangle in its parent's as the parent stands now: what a walk from the top of
    // the tree calls on the way down, instead of bringing the whole chain up to date per rectangle.
    void ApplyLayout() const { Apply(); }
    // The pivot's world position with the whole chain up to date, and the anchored 3D position that
    // puts the pivot at a world position (the local position follows from it at the next layout).
    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 world);

    // The parent's rectangle, or null at the top of a user-interface tree.
    RectTransform* parentRect() const;
    // The nearest canvas on this object or above it, and the topmost one.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

private:
    // Brings the local positions of this rectangle and every rectangle above it up to date.
    void ApplyChain() const;
    void Apply() const;
};

}  // namespace engine
