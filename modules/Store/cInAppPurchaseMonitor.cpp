/*
 * Turns the store's purchase events into a list of purchases under way and passes each start and
 * stop on to observers. Deferral, failure and completion all take one id off the list, while an
 * unexpected error empties it.
 */
#include "modules/Store/cInAppPurchaseMonitor.h"

#include <algorithm>

#include "modules/Store/cVurnStore.h"

using Varnel::Store::cVurnStore;

cInAppPurchaseMonitor::cInAppPurchaseMonitor() : cVurnStoreMonitor(true) { BeginConnecting(); }

void cInAppPurchaseMonitor::ConnectToStore() {
    m_Started = cVurnStore::OnStorePurchaseStarted.Connect([this](const std::string& id) { onPurchaseStarted(id); });
    m_Deferred = cVurnStore::OnStorePurchaseDeferred.Connect([this](const std::string& id) { onPurchaseStopped(id); });
    m_Error = cVurnStore::OnStorePurchaseUnexpectedError.Connect([this](const std::string&, auto) { onUnexpectedError(); });
    m_Failed = cVurnStore::OnStorePurchaseFailed.Connect([this](const std::string& id, auto) { onPurchaseStopped(id); });
    m_Completed = cVurnStore::OnStorePurchaseCompleted.Connect(
        [this](const std::string& id, const std::string&, std::int32_t, bool, bool) { onPurchaseStopped(id); });
    observers.Raise(EventType::PRICES_CAN_BE_QUERIED, std::nullopt);
}

engine::Subscription cInAppPurchaseMonitor::Subscribe(Observer observer) {
    if (connectedToStore) {
        // The replay goes to the new observer alone and before it is connected, so those already
        // listening hear nothing twice.
        for (const std::string& id : KnownToBeInProgress) observer(EventType::ALREADY_IN_PROGRESS, id);
        observer(EventType::PRICES_CAN_BE_QUERIED, std::nullopt);
    }
    return observers.Connect(std::move(observer));
}

void cInAppPurchaseMonitor::onPurchaseStarted(const std::string& id) {
    // A repeated start for a listed id is dropped, so each PURCHASE_STARTING is matched by a
    // single PURCHASE_STOPPING.
    if (std::find(KnownToBeInProgress.begin(), KnownToBeInProgress.end(), id) != KnownToBeInProgress.end()) return;
    KnownToBeInProgress.push_back(id);
    observers.Raise(EventType::PURCHASE_STARTING, id);
}

void cInAppPurchaseMonitor::onPurchaseStopped(const std::string& id) {
    const auto found = std::find(KnownToBeInProgress.begin(), KnownToBeInProgress.end(), id);
    // A completion can come without a start, as when the platform delivers an earlier purchase at
    // start-up; it is ignored here.
    if (found == KnownToBeInProgress.end()) return;
    KnownToBeInProgress.erase(found);
    observers.Raise(EventType::PURCHASE_STOPPING, id);
}

void cInAppPurchaseMonitor::onUnexpectedError() {
    if (KnownToBeInProgress.empty()) return;
    // The list is emptied before the observers run, so one that reads it finds nothing under way
    // and one that starts a new purchase does not disturb the loop.
    const std::vector<std::string> stopped = std::exchange(KnownToBeInProgress, {});
    for (const std::string& id : stopped) observers.Raise(EventType::PURCHASE_STOPPING, id);
}
