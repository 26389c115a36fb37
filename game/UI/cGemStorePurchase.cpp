/*
 * Guards the base purchase: while one is known to be in progress, a press returns before the sound
 * and starts no second purchase.
 */
#include "game/UI/cGemStorePurchase.h"

#include "framework/Runtime/Main.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Store/cInAppPurchaseMonitor.h"

void cGemStorePurchase::PurchaseItem() {
    if (Main::InAppPurchasing && !Main::InAppPurchasing->KnownToBeInProgress.empty()) return;
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_PURCHASE, std::nullopt, true, true, 1);
    cStoreItemIAP::PurchaseItem();
}
