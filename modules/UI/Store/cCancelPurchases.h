// The cancel button of the purchase page: asks the store to cancel purchases, which the store
// answers by doing nothing.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class cCancelPurchases : public engine::Component {
public:
    void StartCancelPurchases();

    void Awake() override;

private:
    engine::Subscription m_Click;
};
