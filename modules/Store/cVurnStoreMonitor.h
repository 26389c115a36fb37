// The common base of the store's observable models. A model connects once to its source (the store
// save data, or the purchasing service), reads the opening state and tells its observers; until
// then it keeps subscribers waiting and refuses operations that write the save data.
#pragma once

#include "platform/engine/Event.h"

class cVurnStoreMonitor {
public:
    virtual ~cVurnStoreMonitor() = default;
    cVurnStoreMonitor(const cVurnStoreMonitor&) = delete;
    cVurnStoreMonitor& operator=(const cVurnStoreMonitor&) = delete;

    bool ConnectedToStore() const { return connectedToStore; }

    // True: the source is the purchasing service; false: the store save data.
    const bool m_IAPMonitor;
    // Set once, never cleared.
    bool connectedToStore = false;

protected:
    explicit cVurnStoreMonitor(bool iapMonitor) : m_IAPMonitor(iapMonitor) {}

    // Run at the end of the most derived constructor: connects at once when the source is ready,
    // else when it reports itself ready.
    void BeginConnecting();
    // Connects unless already connected.
    void SetupConnection();
    // Subscribes to the source's events, reads the opening state and tells every observer.
    virtual void ConnectToStore() = 0;
    // Logs the refusal of an operation made before the connection.
    void ReportMissingConnection() const;

private:
    engine::Subscription m_Waiting;
};
