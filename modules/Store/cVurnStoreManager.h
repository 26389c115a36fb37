// Stand-in: the store manager as the character and stadium managers need it. It owns the store's
// observable models (purchases in progress, gems, stars, the character and stadium categories, the
// advert removal) and hands items out for free; there is no purchase flow and no purchase feedback.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class cInAppPurchaseMonitor;
class cCurrencyDealer;
class cBoundedCurrencyDealer;
class cSingleSelectionCategory;
class cSimpleStoreItem;

namespace Varnel::Store {

class cVurnStoreManager : public engine::Component {
public:
    // Item id, reason text, silent.
    static inline engine::Event<const std::string&, const std::string&, bool> OnGiveItemForFree;

    cVurnStoreManager();
    ~cVurnStoreManager() override;

    // Adds the item as one owned, non-stackable item in the store save and tells the listeners.
    void GiveItemForFree(const std::string& id, const std::string& reason, bool silent);
    // Remembers the item as the purchase attempted; the purchasing service does the rest.
    void StartPurchaseItem(const std::string& id, bool showWait);
    // The store service reports purchasing initialised.
    void VurnStoreHasBeenInitialised() { m_VurnStoreInitialised = true; }
    // The store hands over a purchase begun on the platform store's promotion page.
    void PromotionalPurchaseAttemptStarted(const std::string& id) { m_PurchaseAttemptItemId = id; }

    int ExecutionOrder() const override;
    // Registers and creates the six models in Main.
    void Awake() override;
    void OnDestroy() override;

    bool m_VurnStoreInitialised = false;
    std::string m_PurchaseAttemptItemId;

private:
    std::unique_ptr<cInAppPurchaseMonitor> m_InAppPurchasing;
    std::unique_ptr<cCurrencyDealer> m_Gems;
    std::unique_ptr<cBoundedCurrencyDealer> m_Stars;
    std::unique_ptr<cSingleSelectionCategory> m_Characters;
    std::unique_ptr<cSingleSelectionCategory> m_Stadiums;
    std::unique_ptr<cSimpleStoreItem> m_NoAds;
};

}  // namespace Varnel::Store
