/*
 * Poses an object hierarchy from a clip's curves. For each curve in stored order, Sample resolves
 * the path from the root, evaluates the curve at the given time and hands the value to Apply,
 * which writes it to the named property. Nothing is kept between calls, and where two curves drive
 * the same property of one object the later one wins.
 */
#include "platform/engine/AnimationClip.h"

#include <sstream>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"

namespace engine {

namespace {

// An empty path yields no parts, so the root itself is returned; an empty part, as in "A//B",
// stays on the same object. The first part not found ends the walk with null.
GameObject* Resolve(GameObject& root, const std::string& path) {
    GameObject* at = &root;
    std::stringstream parts(path);
    std::string part;
    while (at && std::getline(parts, part, '/')) {
        Transform* child = part.empty() ? &at->transform() : at->transform().Find(part);
        at = child ? &child->gameObject() : nullptr;
    }
    return at;
}

float& Component3(Vector3& v, char axis) { return axis == 'x' ? v.x : axis == 'y' ? v.y : v.z; }

void Apply(GameObject& target, const std::string& property, float value) {
    const auto dot = property.find('.');
    const std::string name = property.substr(0, dot);
    // Just the first character after the dot counts: "scale.y" gives 'y', while "scale" and
    // "scale." give '\0' and so match no branch that needs an axis.
    const char axis = dot == std::string::npos || dot + 1 >= property.size() ? '\0' : property[dot + 1];
    Transform& t = target.transform();
    if (name == "position" && axis) {
        if (auto* rect = target.GetComponent<RectTransform>()) Component3(rect->anchoredPosition3D, axis) = value;
        else Component3(t.localPosition, axis) = value;
    } else if (name == "scale" && axis) {
        Component3(t.localScale, axis) = value;
    } else if (name == "rotation" && axis) {
        // A curve drives one angle, so the other two are read back from the quaternion before the
        // rotation is rebuilt.
        Vector3 euler = t.localRotation.eulerAngles();
        Component3(euler, axis) = value;
        t.localRotation = Quaternion::Euler(euler.x, euler.y, euler.z);
    } else if (name == "color" && axis) {
        if (auto* g = target.GetComponent<Graphic>()) {
            Color& c = g->color;
            (axis == 'r' ? c.r : axis == 'g' ? c.g : axis == 'b' ? c.b : c.a) = value;
        }
    } else if (name == "alpha") {
        if (auto* group = target.GetComponent<CanvasGroup>()) group->alpha = value;
        else if (auto* g = target.GetComponent<Graphic>()) g->color.a = value;
    } else if (name == "active") {
        target.SetActive(value > 0.5f);
    }
}

}  // namespace

void AnimationClip::Sample(GameObject& root, float seconds) const {
    for (const ClipCurve& c : curves)
        if (GameObject* target = Resolve(root, c.path)) Apply(*target, c.property, c.curve.Evaluate(seconds));
}

}  // namespace engine
