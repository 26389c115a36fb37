/*
 * Recolours the gem's material on each enable. Awake fills the colour table and finds the
 * material, so it has to run before OnEnable, which does nothing when no material was found.
 */
#include "game/Gameplay/cSkittleColour.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Random.h"

namespace {
constexpr const char* kSkittle = "_Skittle";
}  // namespace

void cSkittleColour::Awake() {
    m_Colours = {engine::Color{0, 1, 0, 1},
                 {1, 235.f / 255.f, 4.f / 255.f, 1},
                 {1, 0.64f, 0, 1},
                 {1, 0.07f, 0.57f, 1},
                 {1, 0, 0, 1},
                 {1, 0, 1, 1},
                 {0.5f, 0, 0.5f, 1}};
    if (m_SkittleMat || transform().childCount() == 0) return;
    if (auto* renderer = transform().GetChild(0).gameObject().GetComponent<engine::MeshRenderer>()) {
        // Called for its effect, with the result dropped: sharedMaterial() then returns this
        // renderer's own material, so recolouring one gem leaves the others alone.
        renderer->material();
        m_SkittleMat = renderer->sharedMaterial();
    }
}

void cSkittleColour::OnEnable() {
    if (!m_SkittleMat) return;
    // The index has to stay within 0 to 6, the entries of m_Colours.
    const engine::Color colour = m_Colours[static_cast<std::size_t>(engine::Random::Range(0, 7))];
    if (m_SkittleMat->HasProperty(kSkittle) && m_SkittleMat->GetColor(kSkittle) == colour) {
        engine::Log::Warning("Skittle's the same colour as previous", this);
        return;
    }
    m_SkittleMat->SetColor(kSkittle, colour);
}
