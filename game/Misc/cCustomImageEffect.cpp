/*
 * Blits the camera's image through the effect material; both methods first check that one is set.
 */
#include "game/Misc/cCustomImageEffect.h"

void cCustomImageEffect::Awake() {
    if (m_EffectMaterial) m_EffectMaterial->SetTexture("_MainTex", m_EffectMaterial->GetTexture("_MainTex"));
}

void cCustomImageEffect::OnRenderImage(const engine::RenderImage& source, engine::RenderImage& destination) {
    if (m_EffectMaterial) engine::Graphics::Blit(source, destination, m_EffectMaterial);
}
