/*
 * Resolves the property ids in Start, then in each Update moves every entry's clock and writes it
 * to that entry's material.
 */
#include "modules/Helpers/cSharedMaterialTimeProperty.h"

#include "platform/engine/Shader.h"
#include "platform/engine/Time.h"

void cSharedMaterialTimeProperty::Start() {
    m_nGlobalMaterialTimeID = engine::Shader::PropertyToID(m_GlobalPropertyName);
    for (cMaterialSetup& setup : m_SharedMaterials)
        setup.m_PropertyNameID = engine::Shader::PropertyToID(setup.m_PropertyName);
    m_nMaterialsCount = static_cast<int>(m_SharedMaterials.size());
}

void cSharedMaterialTimeProperty::Update() {
    const float dt = engine::Time::deltaTime();
    for (cMaterialSetup& setup : m_SharedMaterials) {
        setup.m_CurrentTime += dt * setup.m_TimeMultiplier;
        // The overshoot is kept, so the animation does not jump at the wrap.
        if (setup.m_CurrentTime > setup.m_TimeMax) setup.m_CurrentTime -= setup.m_TimeMax;
        // An entry without a material still has its clock advanced.
        if (setup.m_SharedMaterial) setup.m_SharedMaterial->SetFloat(setup.m_PropertyNameID, setup.m_CurrentTime);
        // Points into m_SharedMaterials, so it holds only until that vector reallocates.
        m_SetupReference = &setup;
    }
    if (!m_UseGlobalValue) return;
    // The global clock has no multiplier: one cycle lasts one second.
    m_fGlobalCurrentTime += dt;
    if (m_fGlobalCurrentTime > 1) m_fGlobalCurrentTime -= 1;
    engine::Shader::SetGlobalFloat(m_nGlobalMaterialTimeID, m_fGlobalCurrentTime);
}
