/*
 * Builds the mesh of a flat image in one of two ways. An unfilled or axis-filled rectangle becomes
 * a single quad over filledRect(); ellipses and radial fills become a triangle fan whose start and
 * sweep come from the two angle methods.
 */
#include "platform/engine/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/RectTransform.h"

namespace engine {

Rect Image::filledRect() const {
    Rect r = rectTransform().rect();
    if (type != ImageType::Filled) return r;
    const float f = m_fillAmount;
    if (fillMethod == FillMethod::Horizontal) {
        // The origin has to move before the width shrinks, because xMax() depends on the width.
        // With x = -100, width 200 and fill 0.25, x becomes 100 - 50 = 50 and the width then 50.
        if (fillOrigin == FillOrigin::Right) r.x = r.xMax() - r.width * f;
        r.width *= f;
    } else if (fillMethod == FillMethod::Vertical) {
        if (fillOrigin == FillOrigin::Top) r.y = r.yMax() - r.height * f;
        r.height *= f;
    }
    return r;
}

float Image::fillStartDegrees() const {
    switch (fillOrigin) {
        case FillOrigin::Right: return 0;
        case FillOrigin::Top: return 90;
        case FillOrigin::Left: return 180;
        case FillOrigin::Bottom: return 270;
    }
    return 0;
}

float Image::fillSweepDegrees() const {
    if (type != ImageType::Filled || fillMethod != FillMethod::Radial360) return 0;
    return (fillClockwise ? -360.f : 360.f) * m_fillAmount;
}

void Image::PopulateMesh(UIMesh& mesh) const {
    const Color c = drawColor();
    const bool radial = type == ImageType::Filled && fillMethod == FillMethod::Radial360;
    if (shape == ImageShape::Rectangle && !radial) {
        if (filledRect().width > 0 && filledRect().height > 0) mesh.AddQuad(filledRect(), c);
        return;
    }
    // A fan round the centre; an ellipse follows its outline, a rectangle its edges.
    const Rect r = rectTransform().rect();
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const float sweep = radial ? fillSweepDegrees() : 360.f;
    const float start = radial ? fillStartDegrees() : 0.f;
    // One step for each started 10 degrees: a sweep of 360 gives 36 steps, and 95 gives 10 steps
    // of 9.5 degrees.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 10.f)));
    // Leaves before the centre vertex is added, so an empty radial fill adds nothing to the mesh.
    if (sweep == 0) return;
    auto edge = [&](float degrees) {
        const float a = degrees * Mathf::Deg2Rad;
        float dx = std::cos(a), dy = std::sin(a);
        if (shape == ImageShape::Rectangle) {
            // Stretch the direction out to the rectangle's border.
            const float sx = dx != 0 ? (r.width / 2) / std::abs(dx) : INFINITY;
            const float sy = dy != 0 ? (r.height / 2) / std::abs(dy) : INFINITY;
            // The nearer border wins. For a 200 by 100 rectangle at 45 degrees, sx is about 141
            // and sy about 71, so the point lies 50 right and 50 up, on the top edge. Infinity
            // takes an axis out of the choice when the direction never reaches it.
            const float s = std::min(sx, sy);
            return Vector2{centre.x + dx * s, centre.y + dy * s};
        }
        return Vector2{centre.x + dx * r.width / 2, centre.y + dy * r.height / 2};
    };
    auto uv = [&](Vector2 p) {
        return Vector2{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
    };
    // Taken before the centre is pushed, so indices stay right in a mesh that already has
    // vertices. Rim point i lands at base + 1 + i; with base 4, the first triangle is 4, 5, 6.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({{centre.x, centre.y, 0}, c, uv(centre), {}});
    for (int i = 0; i <= steps; ++i) {
        const Vector2 p = edge(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        mesh.vertices.push_back({{p.x, p.y, 0}, c, uv(p), {}});
        if (i > 0)
            mesh.indices.insert(mesh.indices.end(),
                                {base, base + static_cast<std::uint32_t>(i), base + static_cast<std::uint32_t>(i) + 1});
    }
}

}  // namespace engine
