// The buy button of a stadium entry: the stadium manager decides how the stadium is bought.
#pragma once

#include "modules/UI/Store/cStoreItemIAP.h"

class cStadiumPurchase : public cStoreItemIAP {
public:
    void PurchaseItem() override;
};
