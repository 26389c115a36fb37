/*
 * Picks an index by walking the running sum of the weights until it passes a random point within
 * their total.
 */
#include "modules/Helpers/cRandomWeightedValue.h"

#include "platform/engine/Random.h"
#include "platform/engine/StaticReset.h"

namespace {
[[maybe_unused]] const bool registered = engine::StaticReset::Register([] { cRandomWeightedValue::Reset(); });
}

void cRandomWeightedValue::Reset() {
    m_Items.clear();
    m_fTotalWeighting = 0;
}

void cRandomWeightedValue::AddWeighting(float fValue) {
    m_Items.push_back(fValue);
    m_fTotalWeighting += fValue;
}

int cRandomWeightedValue::GetRandomItem() {
    // With weights 1 and 3 the total is 4: a random value of 0.2 gives r = 0.8 and index 0, while
    // 0.5 gives r = 2 and index 1.
    const float r = m_fTotalWeighting * engine::Random::value();
    const int last = static_cast<int>(m_Items.size()) - 1;
    float sum = 0;
    for (int i = 0; i <= last; ++i) {
        if (i == last) return i;
        sum += m_Items[static_cast<std::size_t>(i)];
        if (r < sum) return i;
    }
    return -1;
}
