/*
 * Reads the quality level once and applies each lightening step on its own condition, so several
 * can act on the same object.
 */
#include "modules/Helpers/cDisableOnQuality.h"

#include "modules/Helpers/cMaterialTimeProperty.h"
#include "modules/Helpers/eQualityLevel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"

void cDisableOnQuality::Awake() {
    const eQualityLevel level = CurrentQualityLevel();
    // m_bDisableOnMedium covers LOW as well, since it tests for anything other than HIGH.
    if ((level == eQualityLevel::LOW && m_bDisableOnLow) || (level != eQualityLevel::HIGH && m_bDisableOnMedium))
        gameObject().SetActive(false);
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (level == eQualityLevel::LOW && renderer && m_ShaderToSwap) {
        // This changes the shared material, so other renderers using it take the shader too.
        renderer->sharedMaterial()->SetShader(*m_ShaderToSwap);
        if (auto* animation = gameObject().GetComponent<cMaterialTimeProperty>()) animation->SetEnabled(false);
    }
    if (level != eQualityLevel::HIGH && renderer && m_bDisableShadowsOnLowEnd) {
        renderer->castShadows = false;
        renderer->receiveShadows = false;
    }
    SetEnabled(false);
}
