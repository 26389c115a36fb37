// The character models: a placeholder figure per character in its own jersey colours, with the
// parts the game looks for by name ("body_dummy" for the contact capsule, "ball_bone" for the
// ball), the player's animator controller, and the animation-event receiver.
#include <cstdint>
#include <string>

#include "game/Gameplay/Character/cCharacterAnimationEvents.h"
#include "game/Gameplay/Character/cCharacterObject.h"
#include "game/Scenes/ActorData.h"
#include "game/Scenes/FieldData.h"
#include "modules/Store/cVurnStoreCatalog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Scene.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// Jersey colours picked from the id, so every character keeps its look. They stay on the cool side
// (blue above green and red) so the player's team never shares the opponents' reds and oranges, nor
// the grass's green.
Color JerseyColour(const std::string& id, std::uint32_t salt) {
    std::uint32_t h = 2166136261u ^ salt;
    for (unsigned char c : id) h = (h ^ c) * 16777619u;
    const auto channel = [&](int shift, float low, float high) {
        return low + (high - low) * static_cast<float>((h >> shift) & 0xFF) / 255.f;
    };
    return {channel(0, 0.05f, 0.35f), channel(8, 0.15f, 0.5f), channel(16, 0.65f, 1.f)};
}

GameObject& Part(GameObject& parent, const std::string& name, PrimitiveType shape,
                 const std::shared_ptr<engine::Material>& material, Vector3 at, Vector3 scale) {
    GameObject& part = GameObject::Create(name, &parent.transform());
    part.transform().localPosition = at;
    part.transform().localScale = scale;
    part.AddComponent<engine::MeshRenderer>(shape, material);
    return part;
}

void CharacterModel(GameObject& root, const std::string& id) {
    // The body is the first renderer: its material carries the skin colour and the on-fire and
    // locked looks.
    auto body = engine::Material::Create(id + "_Body", JerseyColour(id, 1));
    body->SetColor("_skin", Color{0.87f, 0.68f, 0.52f});
    body->SetFloat("_OnFire", 0);
    body->SetFloat("_Enable_Clip", 1);
    body->SetFloat("_locked", 0);
    Part(root, "Body", PrimitiveType::Capsule, body, {0, 0.9f, 0}, {0.7f, 0.9f, 0.7f});
    Part(root, "Helmet", PrimitiveType::Sphere, engine::Material::Create(id + "_Helmet", JerseyColour(id, 2)),
         {0, 1.85f, 0}, {0.45f, 0.45f, 0.45f});
    GameObject::Create("body_dummy", &root.transform()).transform().localPosition = {0, 0.9f, 0};
    GameObject::Create("ball_bone", &root.transform()).transform().localPosition = {0.38f, 1.05f, 0.15f};

    root.AddComponent<engine::Animator>().SetController(RunningBackAnimatorController());
    auto& figure = root.AddComponent<cCharacterObject>();
    figure.m_BallPrefab = ActorTemplates::kBall;
    root.AddComponent<cCharacterAnimationEvents>();
}

void Ball(GameObject& root) {
    Part(root, "Ball", PrimitiveType::Sphere, engine::Material::Create("Ball", Color{0.45f, 0.25f, 0.1f}), {0, 0, 0},
         {0.18f, 0.3f, 0.18f});
}

}  // namespace

std::string ActorTemplates::CharacterModel(const std::string& itemId) { return "Characters/" + itemId; }

void RegisterCharacterTemplates() {
    for (const auto& [name, category] : Varnel::Store::cVurnStoreCatalog::Categories()) {
        if (name != Varnel::Store::cVurnStoreCatalog::CHARACTERS_CATEGORY) continue;
        for (const std::string& id : category.m_ProductIds)
            engine::Templates::Register(ActorTemplates::CharacterModel(id),
                                        [id](GameObject& root) { CharacterModel(root, id); });
    }
    engine::Templates::Register(ActorTemplates::kBall, Ball);
}
