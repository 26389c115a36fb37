/*
 * Start resolves the property id and picks the material instance; Update then advances a clock and
 * writes it there. With neither an image nor a renderer there is no instance and Update does
 * nothing.
 */
#include "modules/Helpers/cMaterialTimeProperty.h"

#include "platform/engine/Image.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Time.h"

void cMaterialTimeProperty::Start() {
    m_MaterialPropertyNameID = engine::Shader::PropertyToID(m_PropertyName);
    if (m_Image) {
        if (!m_MaterialInstance) {
            m_MaterialInstance = m_Image->material ? std::make_shared<engine::Material>(*m_Image->material)
                                                   : std::make_shared<engine::Material>();
            m_Image->material = m_MaterialInstance;
        }
    } else if (m_Renderer) {
        // Called for its effect, since the result is dropped: sharedMaterial() then yields the
        // renderer's own instance.
        m_Renderer->material();
        m_MaterialInstance = m_Renderer->sharedMaterial();
    }
}

void cMaterialTimeProperty::Update() {
    if (!m_MaterialInstance) return;
    m_CurrentTime += engine::Time::deltaTime() * m_TimeMultiplier;
    // Subtracting instead of zeroing keeps the overshoot: 1.02 with a maximum of 1 continues at
    // 0.02.
    if (m_CurrentTime > m_TimeMax) m_CurrentTime -= m_TimeMax;
    m_MaterialInstance->SetFloat(m_MaterialPropertyNameID, m_CurrentTime);
}
