/*
 * Ignores a press while the purchase monitor lists one in progress; with no monitor the base
 * purchase runs.
 */
#include "game/UI/Store/cStoreItemPurchase.h"

#include "framework/Runtime/Main.h"
#include "modules/Store/cInAppPurchaseMonitor.h"

void cStoreItemPurchase::PurchaseItem() {
    if (Main::InAppPurchasing && !Main::InAppPurchasing->KnownToBeInProgress.empty()) return;
    cStoreItemIAP::PurchaseItem();
}
