/*
 * Switches two groups of objects in opposite directions by the agent's sign-in hint, on enabling
 * and again whenever the hint-changed event fires.
 */
#include "framework/GameServices/GameServicesUIHelper.h"

#include "framework/GameServices/AbstractGameServicesManager.h"
#include "framework/GameServices/GameServices.h"
#include "platform/engine/GameObject.h"

namespace Varnel::UI {

using Kelvane::GameServices::AbstractGameServicesManager;
using Kelvane::GameServices::GameServices;

void GameServicesUIHelper::OnEnable() {
    UpdateUI();
    // The handler captures this object, so OnDisable drops the subscription; the direct update
    // above catches changes made while disabled.
    m_HintChanged = AbstractGameServicesManager::ExplicitSignInHintChanged.Connect([this] { UpdateUI(); });
}

void GameServicesUIHelper::OnDisable() { m_HintChanged.Reset(); }

void GameServicesUIHelper::UpdateUI() {
    const bool hint = GameServices::Agent().ExplicitSignInHint();
    for (const auto& o : m_NotSignedInObjects)
        if (o) o->SetActive(hint);
    for (const auto& o : m_SignedInObjects)
        if (o) o->SetActive(!hint);
}

}  // namespace Varnel::UI
