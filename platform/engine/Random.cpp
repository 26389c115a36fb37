/*
 * Draws every value from one shared Mersenne Twister, so a seed repeats results only if the calls
 * keep their order.
 */
#include "platform/engine/Random.h"

#include <random>

#include "platform/engine/StaticReset.h"

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(5489u);
    return generator;
}
const bool g_reset = StaticReset::Register([] { Generator().seed(5489u); });
}  // namespace

void Random::InitState(int seed) { Generator().seed(static_cast<std::uint32_t>(seed)); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because the span can exceed an int: -2000000000 to 2000000000 gives
    // 4000000000.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Generator()() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

float Random::value() { return static_cast<float>(Generator()()) / 4294967295.f; }

Vector2 Random::insideUnitCircle() {
    // Rejection from the enclosing square keeps the spread even without a square root's bias.
    for (;;) {
        // Each try takes two draws and corners are retried, so the number of draws used varies.
        const Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}

}  // namespace engine
