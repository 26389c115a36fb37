#include "game/UI/cLockerKeyMeter.h"

void cLockerKeyMeter::DelayStars(std::int32_t amount) {
    m_nLastDelayedChange = amount;
    m_nDelayedValue += amount;
}
