// Clips the graphics below its rectangle to it, on screen and for touches: a child outside the
// mask is neither seen nor hit there.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

class RectTransform;

class RectMask final : public Component {
public:
    RectMask() : Component(RenderRole::Mask) {}
    RectTransform& rectTransform() const;
    void Awake() override { rectTransform(); }
};

}  // namespace engine
