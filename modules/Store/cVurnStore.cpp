#include "modules/Store/cVurnStore.h"

#include "platform/engine/StaticReset.h"

namespace Varnel::Store {
namespace {

const bool g_reset = engine::StaticReset::Register([] {
    cVurnStore::OnStorePurchaseStarted.Clear();
    cVurnStore::OnStorePurchaseFailed.Clear();
    cVurnStore::OnStorePurchaseCompleted.Clear();
});

}  // namespace

cVurnStoreItem* cVurnStore::GetStoreItem(const std::string& id) {
    const auto found = m_StoreItems.find(id);
    return found == m_StoreItems.end() ? nullptr : &found->second;
}

void cVurnStore::AddVirtualPurchase(const std::string& title, const std::string& description,
                                    const std::string& priceCurrency, std::int32_t cost, const std::string& id,
                                    purchasing::ProductType type) {
    cVurnStoreItem item;
    item.m_ItemID = id;
    item.m_Title = title;
    item.m_Description = description;
    item.m_Price = cost;
    item.m_PriceText = std::to_string(cost);
    item.m_Currency = priceCurrency;
    item.m_Virtual = true;
    item.m_Type = type;
    item.m_Consumable = type != purchasing::ProductType::NonConsumable;
    m_StoreItems[id] = std::move(item);
}

}  // namespace Varnel::Store
