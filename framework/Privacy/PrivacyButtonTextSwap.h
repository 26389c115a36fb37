// The privacy button's label: the GDPR wording once the consent platform has loaded and says the
// GDPR applies, the default wording otherwise. It follows the hub's signals while enabled.
#pragma once

#include "framework/Privacy/IConsentListener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

namespace Kelvane::Privacy {

class PrivacyButtonTextSwap : public engine::Component, public IConsentListener {
public:
    engine::Ref<engine::GameObject> defaultText;
    engine::Ref<engine::GameObject> gdprAppliesText;

    void OnEnable() override;
    void OnDisable() override;

    void OnATTrackingAuthorizationChange() override {}
    void OnCMPNotIntegrated() override {}
    void OnCMPLoaded() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace Kelvane::Privacy
