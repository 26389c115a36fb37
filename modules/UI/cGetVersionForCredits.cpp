/*
 * Writes the build's version into a label whenever the component is enabled, and does nothing if
 * no label is found.
 */
#include "modules/UI/cGetVersionForCredits.h"

#include <string>

#include "framework/Runtime/KelvaneManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"

namespace Varnel::UI {

void cGetVersionForCredits::OnEnable() {
    using Kelvane::Base::Runtime::KelvaneManager;
    if (!m_CreditsText) m_CreditsText = gameObject().GetComponent<engine::Label>();
    if (!m_CreditsText) return;
    // For example, "1.2" and 345 show as "1.2 - 345".
    m_CreditsText->SetText(KelvaneManager::BuildVersion() + " - " + std::to_string(KelvaneManager::P4Version()));
}

}  // namespace Varnel::UI
