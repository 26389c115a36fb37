// The user interface's input module: turns pointers (mouse, pen, touches) into UI events while it
// and its event system are enabled. Touches can be tracked one pointer per finger.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

enum class UIPointerBehavior { SingleUnifiedPointer, AllPointersAsIs, SingleMouseOrPenButMultiTouch };

class UIInputModule final : public Component {
public:
    UIPointerBehavior pointerBehavior() const { return m_pointerBehavior; }
    void SetPointerBehavior(UIPointerBehavior behavior) { m_pointerBehavior = behavior; }

private:
    UIPointerBehavior m_pointerBehavior = UIPointerBehavior::SingleUnifiedPointer;
};

}  // namespace engine
