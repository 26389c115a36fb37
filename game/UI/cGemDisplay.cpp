#include "game/UI/cGemDisplay.h"

void cGemDisplay::GemStoreActive(bool /*active*/) {}

void cGemDisplay::DelayGems(std::int32_t amount) {
    m_nLastDelayedChange = amount;
    m_nDelayedValue += amount;
}
