// What the event system tells user-interface components about a pointer, and the handler
// interfaces a component implements to hear it. A press goes to the nearest object, from the one
// hit upwards, with a down handler; a click to the nearest with a click handler, when the release
// lands on the same one and the press did not turn into a drag; drags to the nearest drag handler.
#pragma once

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;  // screen pixels
    Vector2 pressPosition;
    Vector2 delta;  // since the last event
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
