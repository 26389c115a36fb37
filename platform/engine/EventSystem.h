// The user interface's event system: while it and the input module on its object are enabled,
// each frame's touches (mouse and scripted taps arrive as touches) become pointer events at the
// input step: a press goes to the topmost object hit, a release over the object pressed clicks
// it, and a press that moves beyond the drag threshold drags instead of clicking. It also answers
// which UI objects lie under a screen point, by asking every registered raycaster (each root
// canvas registers one); with none registered the answer is empty.
#pragma once

#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;

// Implemented by whatever draws user-interface objects: the objects hit at a screen point, topmost
// first. Raycasters with a higher sort order are asked first.
class UIRaycaster {
public:
    virtual ~UIRaycaster() = default;
    virtual void Raycast(Vector2 screenPoint, std::vector<GameObject*>& hits) = 0;
    virtual int sortOrder() const { return 0; }
};

class EventSystem final : public Component {
public:
    // The most recently enabled event system, or null.
    static EventSystem* current();

    // Every UI object under the point, raycaster by raycaster: higher sort orders first, then in
    // registration order.
    static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);
    // True when one of those objects, or a parent of one, holds a Selectable.
    static bool IsPointerOverSelectable(Vector2 screenPoint);

    static void AddRaycaster(UIRaycaster& raycaster);
    static void RemoveRaycaster(UIRaycaster& raycaster);

    // Screen pixels a press may move and still click.
    float pixelDragThreshold = 10;

    // One frame's touches; the world's input step calls it for the current system, tests may too.
    void Process(const std::vector<Touch>& touches);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> down, click, drag;
    };
    bool Dispatching() const;
    void Press(const Touch& touch);
    void Move(Pointer& pointer, Vector2 position);
    void Release(Pointer& pointer, Vector2 position, bool canceled);

    std::map<int, Pointer> m_pointers;  // by touch id
};

}  // namespace engine
