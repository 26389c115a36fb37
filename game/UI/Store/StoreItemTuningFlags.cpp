// Hands the purchase buttons the tuning values' sales and best-value and best-seller flags.
#include "framework/Runtime/Main.h"
#include "game/Managers/cTweakablesManager.h"
#include "modules/UI/Store/IStoreItemFlags.h"
#include "modules/UI/Store/cStoreItemIAP.h"

namespace {

// Looks the manager up on every call, so the object can exist before any manager does; until then
// it answers 0 or false.
class TuningFlags final : public IStoreItemFlags {
public:
    std::int32_t IsItemOnSale(const std::string& id) const override {
        return Main::TweakablesManager ? Main::TweakablesManager->IsItemOnSale(id) : 0;
    }
    bool IsBestValueItem(const std::string& id) const override {
        return Main::TweakablesManager && Main::TweakablesManager->IsBestValueItem(id);
    }
    bool IsBestSellerItem(const std::string& id) const override {
        return Main::TweakablesManager && Main::TweakablesManager->IsBestSellerItem(id);
    }
};

const TuningFlags g_flags;
// Static initialisation follows definition order within a source file, so g_flags is ready before
// its address is handed over.
const bool g_registered = (cStoreItemIAP::SetItemFlags(&g_flags), true);

}  // namespace
