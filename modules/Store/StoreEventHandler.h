// Turns the store service's events into outcomes of the store manager's purchase in flight, and
// shows the error alert of an unexpected store error. Created by the store manager; its
// subscriptions end with it.
#pragma once

#include "platform/engine/Event.h"

namespace Varnel::Store {

class StoreEventHandler {
public:
    StoreEventHandler();
    StoreEventHandler(const StoreEventHandler&) = delete;
    StoreEventHandler& operator=(const StoreEventHandler&) = delete;

    // The alert (unless a native alert is already showing), then the purchase in flight fails.
    // code: the store's ErrorCode.
    static void onUnexpectedStoreError(int code);

private:
    engine::Subscription m_InitialisationFailed;
    engine::Subscription m_Completed;
    engine::Subscription m_Failed;
    engine::Subscription m_Deferred;
    engine::Subscription m_UnexpectedError;
    engine::Subscription m_RestoreCompleted;
    engine::Subscription m_Equipped;
};

}  // namespace Varnel::Store
