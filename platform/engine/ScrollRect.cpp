/*
 * Moves a content rectangle within a view, following the finger during a drag and gliding or
 * springing back after it. The drag handlers place the content relative to where the drag began,
 * while LateUpdate measures the velocity during the drag and spends it afterwards. Both compare
 * content and view in the view's local space, use Offset to find how far an end has been passed,
 * and write through SetContentPosition, the one place that raises onValueChanged.
 */
#include "platform/engine/ScrollRect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

// A critically damped spring towards the target (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715 = 0.368. The result stays
    // between 0 and 1 for a long frame too, so the spring does not blow up.
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step has gone past the target from either side; stopping there prevents
    // oscillation.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

// Past the end, a drag moves the content less and less.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // With a view of 400, an overstretch of 100 yields about 48. The result keeps the sign and
    // approaches the view size without reaching it.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Rect r = View() ? View()->rect() : Rect{};
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    // Without content the bounds equal the view's, so Offset finds nothing to correct.
    if (!c || !v) return ViewBounds();
    const auto corners = c->GetWorldCorners();
    Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Vector3& w : corners) {
        // Corners go through world space into the view's own space, so that they can be compared
        // with its rect whatever the scales in between.
        const Vector3 p = v->transform().InverseTransformPoint(w);
        b.min = {std::fmin(b.min.x, p.x), std::fmin(b.min.y, p.y)};
        b.max = {std::fmax(b.max.x, p.x), std::fmax(b.max.y, p.y)};
    }
    // Content smaller than the view is treated as the view's size, grown about its pivot.
    const Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float size = Axis(b.max, axis) - Axis(b.min, axis),
                    viewSize = Axis(view.max, axis) - Axis(view.min, axis);
        if (size >= viewSize) continue;
        const float pivot = axis == 0 ? c->pivot.x : c->pivot.y;
        const float grow = viewSize - size;
        // The pivot decides which side grows: size 100 in a view of 300 with pivot 1 lowers min by
        // 200 and leaves max alone, so the content rests against the max edge.
        Axis(b.min, axis) -= grow * pivot;
        Axis(b.max, axis) += grow * (1 - pivot);
    }
    return b;
}

// Returns the correction needed after moving the content by `delta` so that it covers the view
// again. With the view at 0..100 and content at 0..300, a delta of 20 leaves a gap at the low end
// and gives -20. An axis that may not scroll gives 0.
Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == ScrollMovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds(), c = ContentBounds();
    const bool allowed[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!allowed[axis]) continue;
        const float lo = Axis(c.min, axis) + Axis(delta, axis), hi = Axis(c.max, axis) + Axis(delta, axis);
        if (lo > Axis(view.min, axis)) Axis(offset, axis) = Axis(view.min, axis) - lo;
        else if (hi < Axis(view.max, axis)) Axis(offset, axis) = Axis(view.max, axis) - hi;
    }
    return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
    const Bounds view = ViewBounds(), c = ContentBounds();
    Vector2 p;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (Axis(c.max, axis) - Axis(c.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
        // 0 means the min edges meet and 1 the max edges: content at -50..250 over a view at
        // 0..100 has a range of 200 and gives 0.25. Content that fits has no range and reads 0.
        Axis(p, axis) = range > 0 ? (Axis(view.min, axis) - Axis(c.min, axis)) / range : 0.f;
    }
    return p;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Bounds view = ViewBounds(), bounds = ContentBounds();
    Vector2 target = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float range =
            (Axis(bounds.max, axis) - Axis(bounds.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
        if (range <= 0) continue;
        // The inverse of normalizedPosition: 0.25 with a range of 200 puts the content's min 50
        // below the view's. The position is not clamped, so values outside 0..1 move past the
        // ends.
        const float wantedMin = Axis(view.min, axis) - Axis(position, axis) * range;
        Axis(target, axis) += wantedMin - Axis(bounds.min, axis);
    }
    SetContentPosition(target);
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition().x;
    if (!vertical) position.y = c->anchoredPosition().y;
    // No event for an unchanged position; this also stops a listener that sets the same position
    // again from recursing.
    if (position == c->anchoredPosition()) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Raise(normalizedPosition());
}

float ScrollRect::UnitsPerPixel() const {
    RectTransform* v = View();
    if (!v) return 1;
    // A view 1080 pixels and 540 units wide gives 0.5. The width's ratio serves both axes.
    const float pixels = v->screenRect().width, units = v->rect().width;
    return pixels > 0 ? units / pixels : 1.f;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!isActiveAndEnabled() || !content) return;
    m_velocity = {};
    m_dragging = true;
    m_pointerStart = data.pressPosition;  // the content follows the finger from where it went down
    m_contentStart = content->anchoredPosition();
    onBeginDrag.Raise();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!m_dragging || !content) return;
    const float k = UnitsPerPixel();
    const Vector2 moved = (data.position - m_pointerStart) * k;
    Vector2 position = m_contentStart + moved;
    // The bounds reflect where the content is now, not where the drag began, so the delta is taken
    // from the current position.
    const Vector2 offset = Offset(position - content->anchoredPosition());
    const Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (Axis(offset, axis) == 0) continue;
        // Adding the offset brings the content back exactly to its end; Elastic then gives part of
        // it back. An offset of -100 in a view of 400 leaves the content about 48 past the end.
        Axis(position, axis) += Axis(offset, axis);
        if (movementType == ScrollMovementType::Elastic)
            Axis(position, axis) -= RubberDelta(Axis(offset, axis), Axis(view.max, axis) - Axis(view.min, axis));
    }
    SetContentPosition(position);
    onDrag.Raise();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    if (!m_dragging) return;
    m_dragging = false;
    onEndDrag.Raise();
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    // Otherwise an interrupted glide would resume on enabling.
    m_velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Unscaled, so scrolling goes on while game time is paused. A zero step must leave here, as
    // the velocity below divides by it.
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    const Vector2 offset = Offset({});
    Vector2 position = c->anchoredPosition();
    if (!m_dragging && (offset != Vector2{} || m_velocity != Vector2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(m_velocity, axis);
            if (movementType == ScrollMovementType::Elastic && Axis(offset, axis) != 0) {
                // The spring starts from the velocity the drag left and updates it through `v`.
                Axis(position, axis) =
                    SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second; the power makes
                // two half steps equal one whole step, whatever the frame rate.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == ScrollMovementType::Clamped) position = position + Offset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    if (m_dragging && inertia) {
        const Vector2 measured = (c->anchoredPosition() - m_previousPosition) * (1 / dt);
        // Blends towards the measured speed, so one uneven frame does not decide the fling: a step
        // of 0.02 s closes a fifth of the gap, and 0.1 s or more takes the new value whole.
        m_velocity = m_velocity + (measured - m_velocity) * Mathf::Clamp01(dt * 10);
    }
    // Recorded outside drags too, so a new drag's first measurement does not span the time since
    // the last one.
    m_previousPosition = c->anchoredPosition();
}

}  // namespace engine
