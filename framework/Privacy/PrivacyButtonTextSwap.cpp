/*
 * Shows one of two label objects, and an unknown GDPR answer counts as not applying.
 */
#include "framework/Privacy/PrivacyButtonTextSwap.h"

#include "framework/Privacy/PrivacyHelper.h"
#include "platform/engine/GameObject.h"

namespace Kelvane::Privacy {

void PrivacyButtonTextSwap::OnEnable() {
    // Needed before registering, because a signal given while the button was disabled is not
    // replayed.
    Refresh();
    PrivacyHelper::RegisterListener(this);
}

void PrivacyButtonTextSwap::OnDisable() { PrivacyHelper::UnregisterListener(this); }

void PrivacyButtonTextSwap::Refresh() {
    const bool gdpr = PrivacyHelper::GDPRApplies().value_or(false);
    if (gdprAppliesText) gdprAppliesText->SetActive(gdpr);
    if (defaultText) defaultText->SetActive(!gdpr);
}

}  // namespace Kelvane::Privacy
