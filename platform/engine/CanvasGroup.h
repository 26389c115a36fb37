// Settings shared by a subtree of the interface: an alpha that multiplies every graphic below it
// (pages fade with it), whether the controls below may be used, and whether touches find the
// graphics below or pass through them.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Over the enabled groups on the object and above it: the product of their alphas, and
    // whether every one allows interaction / blocks raycasts.
    static float AlphaOf(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace engine
