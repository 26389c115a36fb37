/*
 * Combines the settings of all enabled groups from an object up to its root, so a nested group can
 * only restrict interaction and raycasts further.
 */
#include "platform/engine/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace engine {

namespace {

template <typename F>
void ForEachGroup(const GameObject& object, F&& visit) {
    // Starts at the object itself, so its own group counts too.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* group = t->gameObject().GetComponent<CanvasGroup>(); group && group->enabled()) visit(*group);
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    float a = 1;
    // Two nested groups at 0.5 give 0.25; without a group the alpha stays 1.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
