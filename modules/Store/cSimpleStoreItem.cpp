/*
 * Mirrors whether the store save holds one item, reading the save again on each added or removed
 * event for it instead of relying on which event came.
 */
#include "modules/Store/cSimpleStoreItem.h"

#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"

cSimpleStoreItem::cSimpleStoreItem(std::string id) : cVurnStoreMonitor(false), itemID(std::move(id)) {
    // Called here and not in the base constructor, because ConnectToStore needs itemID to be set
    // and this class's override to be in place.
    BeginConnecting();
}

void cSimpleStoreItem::ConnectToStore() {
    const auto changed = [this](const std::string& id) { onPurchaseBalanceChanged(id); };
    m_Added = cSaveDataComponent_VurnStore::OnPurchaseAdded.Connect(changed);
    m_Removed = cSaveDataComponent_VurnStore::OnPurchaseRemoved.Connect(changed);
    owned = Main::SaveDataComponentVurnStore->HavePurchase(itemID);
    if (owned) observers.Raise(EventType::ALREADY_GAINED);
}

engine::Subscription cSimpleStoreItem::Subscribe(Observer observer) {
    if (connectedToStore && owned) observer(EventType::ALREADY_GAINED);
    return observers.Connect(std::move(observer));
}

// Told on every event for the item, changed or not.
void cSimpleStoreItem::onPurchaseBalanceChanged(const std::string& id) {
    if (id != itemID) return;
    owned = Main::SaveDataComponentVurnStore->HavePurchase(itemID);
    observers.Raise(owned ? EventType::NEWLY_GAINED : EventType::NEWLY_LOST);
}
