/*
 * Turns anchors, pivot, size and anchored position into a rectangle and a local position, and
 * converts that rectangle to world, canvas and screen space. Sizes come from rect(), which climbs
 * through the parents; positions come from Apply, which writes the transform's localPosition.
 * World-space queries run ApplyChain first, so these const methods still write to the transforms
 * of the whole chain. GetWorldCorners feeds canvasRect and screenRect, and ContainsScreenPoint
 * tests against the latter.
 */
#include "platform/engine/RectTransform.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"

namespace engine {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // A negative sizeDelta shrinks the anchors' span. With a parent 200 wide, left 10, right 30
    // and a centred pivot, the width is 200 - 40 = 160 and x is 10 * 0.5 - 30 * 0.5 = -10, so the
    // rectangle runs from 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot sits at its own fraction of the inset rectangle.
    anchoredPosition3D.x = left * (1 - pivot.x) - right * pivot.x;
    anchoredPosition3D.y = bottom * (1 - pivot.y) - top * pivot.y;
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

// Recurses up to the topmost rectangle, where sizeDelta alone is the size. It reads no transform,
// so it needs no ApplyChain beforehand.
Rect RectTransform::rect() const {
    Vector2 size = sizeDelta;
    if (const RectTransform* parent = parentRect()) {
        const Rect p = parent->rect();
        size = {p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::Apply() const {
    const RectTransform* parent = parentRect();
    if (!parent) return;
    const Rect p = parent->rect();
    // The reference point lies between the anchors at the pivot's fraction: anchors 0.2 and 0.6
    // with pivot 0.5 give 0.4 of the parent's width, counted from the parent's left edge p.x.
    const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    transform().localPosition = {p.x + p.width * ax + anchoredPosition3D.x, p.y + p.height * ay + anchoredPosition3D.y,
                                 anchoredPosition3D.z};
}

void RectTransform::ApplyChain() const {
    std::vector<const RectTransform*> chain{this};
    while (const RectTransform* parent = chain.back()->parentRect()) chain.push_back(parent);
    // The canvas is refreshed before any Apply, because the rectangles below take their size and
    // position from the topmost one.
    if (Canvas* top = chain.back()->gameObject().GetComponent<Canvas>()) top->Refresh();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Apply();
}

Vector3 RectTransform::WorldPosition() const {
    ApplyChain();
    return transform().position();
}

void RectTransform::SetWorldPosition(Vector3 world) {
    // The ancestors' local positions must be current before the world point is converted into the
    // parent's space.
    ApplyChain();
    const RectTransform* parent = parentRect();
    const Transform* above = transform().parent();
    const Vector3 local = above ? above->InverseTransformPoint(world) : world;
    if (!parent) {
        transform().localPosition = local;
        anchoredPosition3D = local;
        return;
    }
    const Rect p = parent->rect();
    const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    // Inverts Apply's sum, so the Apply that follows reproduces the requested local point.
    anchoredPosition3D = {local.x - (p.x + p.width * ax), local.y - (p.y + p.height * ay), local.z};
    Apply();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    ApplyChain();
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.y, 0})};
}

Rect RectTransform::canvasRect() const {
    const auto corners = GetWorldCorners();
    Canvas* root = rootCanvas();
    if (!root)
        return Rect::Bounds({Vector2{corners[0].x, corners[0].y},
                             {corners[1].x, corners[1].y},
                             {corners[2].x, corners[2].y},
                             {corners[3].x, corners[3].y}});
    const RectTransform& rootRect = root->rectTransform();
    const Rect rr = rootRect.rect();
    std::array<Vector2, 4> local;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector3 p = rootRect.transform().InverseTransformPoint(corners[i]);
        // Local points are measured from the root's pivot. For a root 800 wide with a centred
        // pivot rr.x is -400, so a corner at -400 becomes 0.
        local[i] = {p.x - rr.x, p.y - rr.y};
    }
    return Rect::Bounds(local);
}

Rect RectTransform::screenRect() const {
    const auto corners = GetWorldCorners();
    Canvas* root = rootCanvas();
    std::array<Vector2, 4> screen;
    for (std::size_t i = 0; i < 4; ++i)
        screen[i] = root ? root->WorldToScreenPoint(corners[i]) : Vector2{corners[i].x, corners[i].y};
    return Rect::Bounds(screen);
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    const Rect r = screenRect();
    return point.x >= r.x && point.x <= r.xMax() && point.y >= r.y && point.y <= r.yMax();
}

}  // namespace engine
