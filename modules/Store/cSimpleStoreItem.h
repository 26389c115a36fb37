// Ownership of one store item (the advert removal). Once connected, a subscriber is told at once
// when the item is owned (ALREADY_GAINED); each later change of the item comes as a NEWLY event.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "modules/Store/cVurnStoreMonitor.h"
#include "platform/engine/Event.h"

class cSimpleStoreItem : public cVurnStoreMonitor {
public:
    enum class EventType : std::int32_t { ALREADY_GAINED = 0, NEWLY_GAINED = 1, NEWLY_LOST = 2 };
    using Observer = std::function<void(EventType)>;

    explicit cSimpleStoreItem(std::string id);

    // The observer is called for as long as the subscription lasts; ending it unsubscribes.
    engine::Subscription Subscribe(Observer observer);
    bool Owned() const { return owned; }

    std::string itemID;
    bool owned = false;
    engine::Event<EventType> observers;

protected:
    void ConnectToStore() override;

private:
    void onPurchaseBalanceChanged(const std::string& id);

    engine::Subscription m_Added;
    engine::Subscription m_Removed;
};
