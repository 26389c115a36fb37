// A scroll view: dragging moves its content rectangle inside the viewport (its own rectangle
// unless given one). Let go, the content glides on with its velocity, slowing by the deceleration
// rate, and an end pulled past the viewport springs back (elastic) or is held (clamped). The
// normalised position is 0..1 along each axis: 0 shows the content's left / bottom end.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Ref.h"

namespace engine {

class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

class ScrollRect final : public Component, public IDragHandler {
public:
    // The content should be a child of the viewport.
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;  // seconds a spring-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after a second

    Event<> onBeginDrag;
    Event<> onDrag;
    Event<> onEndDrag;
    Event<Vector2> onValueChanged;

    // Canvas units per second.
    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    bool dragging() const { return m_dragging; }
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    void StopMovement() { m_velocity = {}; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    RectTransform* View() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move to sit inside the view after moving by delta.
    Vector2 Offset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    // Screen pixels to the viewport's units.
    float UnitsPerPixel() const;

    Vector2 m_velocity;
    Vector2 m_pointerStart;
    Vector2 m_contentStart;
    Vector2 m_previousPosition;
    bool m_dragging = false;
};

}  // namespace engine
