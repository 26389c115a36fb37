// A generic store button: a press while no purchase is under way starts the purchase with the wait
// page.
#pragma once

#include "modules/UI/Store/cStoreItemIAP.h"

class cStoreItemPurchase : public cStoreItemIAP {
public:
    void PurchaseItem() override;
};
