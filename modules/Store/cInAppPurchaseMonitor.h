// Which real-money purchases are under way, as the purchasing service reports them. It connects once
// the purchasing service is initialised; a subscriber is then told the purchases already under way
// and that prices can be queried, and from then on hears each purchase start and stop.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modules/Store/cVurnStoreMonitor.h"
#include "platform/engine/Event.h"

class cInAppPurchaseMonitor : public cVurnStoreMonitor {
public:
    enum class EventType : std::int32_t {
        ALREADY_IN_PROGRESS = 0,
        PURCHASE_STARTING = 1,
        PURCHASE_STOPPING = 2,
        PRICES_CAN_BE_QUERIED = 3,
        PRICES_REFRESHED = 4,
    };
    // The item id, or nothing for PRICES_CAN_BE_QUERIED.
    using Observer = std::function<void(EventType, const std::optional<std::string>&)>;

    cInAppPurchaseMonitor();

    // The observer is called for as long as the subscription lasts; ending it unsubscribes.
    engine::Subscription Subscribe(Observer observer);

    // Item ids of purchases started and not yet finished, in start order.
    std::vector<std::string> KnownToBeInProgress;
    engine::Event<EventType, const std::optional<std::string>&> observers;

protected:
    void ConnectToStore() override;

private:
    void onPurchaseStarted(const std::string& id);
    void onPurchaseStopped(const std::string& id);
    // An unexpected error stops every purchase under way, not only the one it names.
    void onUnexpectedError();

    engine::Subscription m_Started;
    engine::Subscription m_Deferred;
    engine::Subscription m_Error;
    engine::Subscription m_Failed;
    engine::Subscription m_Completed;
};
