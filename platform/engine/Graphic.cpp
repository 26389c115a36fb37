/*
 * Supplies what drawing and touch testing need from a graphic: rectangle, final colour, clip area
 * and mesh. Rectangle queries go through rectTransform(), while colour and touch results also
 * depend on the canvas groups. Derived graphics change the mesh by overriding PopulateMesh, which
 * both BuildMesh forms call.
 */
#include "platform/engine/Graphic.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/RectTransform.h"

namespace engine {

namespace {

// Edges count as inside on all four sides.
bool Contains(Rect r, Vector2 p) { return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax(); }

}  // namespace

void Graphic::Awake() { rectTransform(); }

// Although const, this can grow the object's component list. Awake calls it so that the rectangle
// already exists for later calls.
RectTransform& Graphic::rectTransform() const {
    if (auto* r = gameObject().GetComponent<RectTransform>()) return *r;
    return gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Color Graphic::drawColor() const {
    return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b,
            color.a * m_tint.a * CanvasGroup::AlphaOf(gameObject())};
}

Rect Graphic::screenRect() const { return rectTransform().screenRect(); }

std::optional<Rect> Graphic::clipRect() const {
    std::optional<Rect> clip;
    for (Transform* t = &transform(); t; t = t->parent()) {
        auto* mask = t->gameObject().GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        const Rect m = mask->rectTransform().screenRect();
        if (!clip) {
            clip = m;
            continue;
        }
        const float x0 = std::max(clip->x, m.x), y0 = std::max(clip->y, m.y);
        const float x1 = std::min(clip->xMax(), m.xMax()), y1 = std::min(clip->yMax(), m.yMax());
        // Masks that do not overlap give a size of zero, not a negative one: x ranges 0..10 and
        // 20..30 give x0 = 20, x1 = 10 and width 0.
        clip = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    return clip;
}

UIMesh Graphic::BuildMesh() const {
    UIMesh mesh;
    PopulateMesh(mesh);
    return mesh;
}

void Graphic::BuildMesh(UIMesh& into) const {
    // PopulateMesh appends, so without this a reused mesh would keep its earlier triangles.
    into.Clear();
    PopulateMesh(into);
}

void Graphic::PopulateMesh(UIMesh& mesh) const { mesh.AddQuad(rectTransform().rect(), drawColor()); }

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    if (!Contains(screenRect(), screenPoint)) return false;
    // No clip means no limit, so the point is tested only when a mask was found.
    if (const auto clip = clipRect(); clip && !Contains(*clip, screenPoint)) return false;
    return CanvasGroup::BlocksRaycasts(gameObject());
}

}  // namespace engine
