// A roster character's model placed as a figure on an interface page: on the UI layer, with the
// character's skin colour on its first skinned material.
#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace CharacterFigure {

// Instantiates the template under `holder` at that local placement; null when the template is unknown.
engine::GameObject* Place(const std::string& characterPrefab, const std::string& soomlaId, engine::Transform& holder,
                          engine::Vector3 localPosition, engine::Vector3 localEuler, float scale);

// Gives the first mesh renderer below `root` (inactive ones included) whose shared material has
// "_skin" the character's skin colour.
void ApplySkin(engine::GameObject& root, const std::string& soomlaId);

}  // namespace CharacterFigure
