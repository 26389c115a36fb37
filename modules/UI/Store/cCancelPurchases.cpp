/*
 * Passes a click of the button on this object to the store; with no button nothing is bound, and
 * with no store nothing happens.
 */
#include "modules/UI/Store/cCancelPurchases.h"

#include "framework/Runtime/Main.h"
#include "modules/Store/cVurnStore.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"

void cCancelPurchases::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        m_Click = button->onClick.Connect([this] { StartCancelPurchases(); });
}

void cCancelPurchases::StartCancelPurchases() {
    if (Main::VurnStore) Main::VurnStore->CancelPurchases();
}
