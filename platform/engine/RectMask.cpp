/*
 * Fetches the mask's rectangle from its own object, adding one if absent, even through a const
 * call.
 */
#include "platform/engine/RectMask.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace engine {

RectTransform& RectMask::rectTransform() const {
    if (auto* r = gameObject().GetComponent<RectTransform>()) return *r;
    return gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
