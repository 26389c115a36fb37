/*
 * Checks the quality level once, in Awake, so a later change of level has no effect here.
 */
#include "modules/Helpers/cDisableBasedOnQuality.h"

#include "platform/engine/GameObject.h"

void cDisableBasedOnQuality::Awake() {
    if (CurrentQualityLevel() >= m_DisableBelow) return;
    if (m_ScriptToDisable) m_ScriptToDisable->SetEnabled(false);
    else gameObject().SetActive(false);
}
