// A gem pack's buy button: a press while no purchase is under way plays the purchase sound and
// starts the purchase with the wait page.
#pragma once

#include "modules/UI/Store/cStoreItemIAP.h"

class cGemStorePurchase : public cStoreItemIAP {
public:
    void PurchaseItem() override;
};
