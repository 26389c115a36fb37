// Stand-in: the timed free gift as far as the title's gift box and the free-gift page ask: whether
// the gift is ready, which gift it is and when the next comes, fields that callers set, and the page to reach. No
// countdown runs; collecting a gift only marks it as no longer ready.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class cFreeGiftScreen;

class cFreeGiftManager : public engine::Component {
public:
    // Registers as the registry's free-gift manager.
    void Awake() override;

    bool IsFreeGiftReady() const { return m_bFreeGiftReady; }
    // Seconds until the next gift is ready.
    std::int32_t GetTimeTillNextFreeGift(bool /*fromSaveData*/) const { return m_nSecondsTillNextGift; }
    // The gift to hand out; it is paid by the caller, whatever giveGift says.
    void GetAndAwardFreeGift(std::string& currency, std::int32_t& amount, bool giveGift) const;
    void MarkGiftAsCollected();

    bool m_bFreeGiftReady = false;
    std::string m_sGiftCurrency = "currency_gems";
    std::int32_t m_nGiftAmount = 0;
    std::int32_t m_nGiftsCollected = 0;
    std::int32_t m_nSecondsTillNextGift = 0;
    engine::Ref<cFreeGiftScreen> m_FreeGiftScreen;
};
