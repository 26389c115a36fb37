/*
 * Instantiates a character template under a holder, places it, moves it to the interface layer and
 * then tints its skin. The tinting step also works alone, on a figure that already exists.
 */
#include "game/UI/CharacterFigure.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cCharacterManager.h"
#include "modules/Helpers/cGlobalData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Scene.h"

namespace CharacterFigure {

engine::GameObject* Place(const std::string& characterPrefab, const std::string& soomlaId, engine::Transform& holder,
                          engine::Vector3 localPosition, engine::Vector3 localEuler, float scale) {
    engine::GameObject* figure = engine::Templates::Instantiate(characterPrefab, &holder);
    if (!figure) return nullptr;
    figure->transform().localPosition = localPosition;
    figure->transform().localRotation = engine::Quaternion::Euler(localEuler.x, localEuler.y, localEuler.z);
    figure->transform().localScale = {scale, scale, scale};
    // The run camera masks this layer out, so a figure left on another layer could show up in the
    // field view.
    cGlobalData::SetLayerRecursively(&figure->transform(), cGlobalData::Layer_UI());
    ApplySkin(*figure, soomlaId);
    return figure;
}

void ApplySkin(engine::GameObject& root, const std::string& soomlaId) {
    if (!Main::CharacterManager) return;
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // The colour goes into the shared material itself, so any other renderer holding the same
        // material changes with it.
        const auto& material = renderer->sharedMaterial();
        if (!material || !material->HasProperty("_skin")) continue;
        material->SetColor("_skin", Main::CharacterManager->SkinColourForCharacter(soomlaId));
        return;
    }
}

}  // namespace CharacterFigure
