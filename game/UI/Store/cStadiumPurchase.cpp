/*
 * Passes a press and the inherited store id to the stadium manager, if there is one.
 */
#include "game/UI/Store/cStadiumPurchase.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cStadiumManager.h"

void cStadiumPurchase::PurchaseItem() {
    if (Main::StadiumManager) Main::StadiumManager->PurchaseStadium(m_SoomlaItemID);
}
