// The summary's "services": what the consent hub learnt and which outside services came up, so a
// run shows what would leave the device.
#include <nlohmann/json.hpp>

#include "framework/Analytics/AbstractAnalyticsManager.h"
#include "framework/Privacy/PrivacyHelper.h"
#include "framework/Runtime/Main.h"
#include "framework/Services/FBInit.h"
#include "framework/Services/FirebaseInit.h"
#include "game/Managers/RunSummary.h"
#include "modules/AdFramework/AdFrameworkInterface.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "platform/engine/GameObject.h"

namespace {

// Keeps three states apart: an unset value becomes null, which a reader can tell from a definite
// false.
nlohmann::ordered_json Optional(const std::optional<bool>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

const bool g_services = RunSummary::Register("services", [] {
    using Kelvane::Privacy::PrivacyHelper;
    // Stays false unless the manager exists, its game object carries the interface component, and
    // that component reports that initialising was called.
    bool adverts = false;
    if (Main::AdFrameworkManager)
        if (const auto* bridge = Main::AdFrameworkManager->gameObject().GetComponent<AdFrameworkInterface>())
            adverts = bridge->InitialiseCalled();
    // May be null when no analytics manager is running; the "analytics" field then reads false.
    const auto* analytics = Kelvane::Analytics::AbstractAnalyticsManager::Instance();
    nlohmann::ordered_json services;
    // The tests run in order, so "loaded" wins if both signals are set, and "none" means neither
    // was.
    services["signal"] = PrivacyHelper::CMPLoaded()                ? "loaded"
                         : PrivacyHelper::NotIntegratedSignalled() ? "not_integrated"
                                                                   : "none";
    services["gdpr"] = Optional(PrivacyHelper::GDPRApplies());
    services["analytics_consent"] = Optional(PrivacyHelper::AnalyticsConsent());
    services["adverts"] = adverts;
    // The null test must come first, since the call needs an instance.
    services["analytics"] = analytics != nullptr && analytics->GameAnalyticsEnabled();
    services["crash"] = Kelvane::Services::FirebaseInit::SuccessfullyInitialised();
    services["social"] = Kelvane::Services::FBInit::IsInitialised();
    return services;
});

}  // namespace
