/*
 * Estimates text width from the number of characters and gives out the installed metrics, or a
 * built-in fallback when there are none.
 */
#include "platform/engine/TextMetrics.h"

#include "platform/engine/StaticReset.h"

namespace engine {

namespace {
std::shared_ptr<const TextMetrics> g_metrics;
const bool g_reset = StaticReset::Register([] { g_metrics.reset(); });
}  // namespace

float TextMetrics::Width(std::string_view text, float size) const {
    int characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;  // count code points, not continuation bytes
    // At size 20, "né" is three bytes but two code points, so 2 * 20 * 0.5 = 20.
    return static_cast<float>(characters) * size * kHeadlessAdvance;
}

const TextMetrics& TextMetrics::Current() {
    static const TextMetrics headless;
    return g_metrics ? *g_metrics : headless;
}

void TextMetrics::Install(std::shared_ptr<const TextMetrics> metrics) { g_metrics = std::move(metrics); }

}  // namespace engine
