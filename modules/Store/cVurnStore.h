// Stand-in: the store service as the purchase events that the store save payload follows and the
// item table that the character manager reads and extends; it does not talk to the platform's
// in-app purchasing.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "modules/Store/cVurnStoreItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/purchasing/ProductType.h"
#include "platform/purchasing/PurchaseFailureReason.h"

namespace Varnel::Store {

class cVurnStore : public engine::Component {
public:
    // Item id.
    static inline engine::Event<const std::string&> OnStorePurchaseStarted;
    // Item id, the service's failure reason.
    static inline engine::Event<const std::string&, purchasing::PurchaseFailureReason> OnStorePurchaseFailed;
    // Item id, store-specific id, amount, restored, virtual.
    static inline engine::Event<const std::string&, const std::string&, std::int32_t, bool, bool>
        OnStorePurchaseCompleted;

    // The item table, as the character manager reads and extends it. GetStoreItem gives null for an
    // unknown id.
    cVurnStoreItem* GetStoreItem(const std::string& id);
    // Registers (or replaces) an item paid with an in-game currency.
    void AddVirtualPurchase(const std::string& title, const std::string& description, const std::string& priceCurrency,
                            std::int32_t cost, const std::string& id, purchasing::ProductType type);

    std::map<std::string, cVurnStoreItem> m_StoreItems;
};

}  // namespace Varnel::Store
