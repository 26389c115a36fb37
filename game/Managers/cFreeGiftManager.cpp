#include "game/Managers/cFreeGiftManager.h"

#include "framework/Runtime/Main.h"

void cFreeGiftManager::Awake() { Main::FreeGiftManager = this; }

void cFreeGiftManager::GetAndAwardFreeGift(std::string& currency, std::int32_t& amount, bool /*giveGift*/) const {
    currency = m_sGiftCurrency;
    amount = m_nGiftAmount;
}

void cFreeGiftManager::MarkGiftAsCollected() {
    m_bFreeGiftReady = false;
    ++m_nGiftsCollected;
}
