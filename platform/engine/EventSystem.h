// The user interface's event system: while it is enabled, the UI's input module delivers pointer
// events to controls. It also answers which UI objects lie under a screen point, by asking every
// registered raycaster (the UI canvas registers one); with none registered the answer is empty.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class GameObject;

// Implemented by whatever draws user-interface objects: the objects hit at a screen point, topmost
// first.
class UIRaycaster {
public:
    virtual ~UIRaycaster() = default;
    virtual void Raycast(Vector2 screenPoint, std::vector<GameObject*>& hits) = 0;
};

class EventSystem final : public Component {
public:
    // The most recently enabled event system, or null.
    static EventSystem* current();

    // Every UI object under the point, raycaster by raycaster in registration order.
    static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);
    // True when one of those objects, or a parent of one, holds a Selectable.
    static bool IsPointerOverSelectable(Vector2 screenPoint);

    static void AddRaycaster(UIRaycaster& raycaster);
    static void RemoveRaycaster(UIRaycaster& raycaster);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
