/*
 * Makes one coloured primitive as a new child of the given parent, placed and scaled in the
 * parent's space, and returns it so that callers can add further components.
 */
#include "game/Scenes/SceneShapes.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"

engine::GameObject& Shape(engine::GameObject& parent, const std::string& name, engine::PrimitiveType shape,
                          engine::Color color, engine::Vector3 at, engine::Vector3 scale, bool transparent) {
    engine::GameObject& part = engine::GameObject::Create(name, &parent.transform());
    part.transform().localPosition = at;
    part.transform().localScale = scale;
    part.AddComponent<engine::MeshRenderer>(shape, engine::Material::Create(name, color, transparent));
    return part;
}
