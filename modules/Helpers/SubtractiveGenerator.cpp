/*
 * Fills a 56-slot table from a seed, then draws by subtracting one entry from another while two
 * cursors walk slots 1 to 55; slot 0 is never drawn. Next scales one draw to a range. Each draw
 * overwrites the slot it came from, so a result depends on the seed and on how many draws came
 * before it.
 */
#include "modules/Helpers/SubtractiveGenerator.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "modules/Helpers/IntegerMath.h"
#include "platform/engine/Clock.h"

// The reference generator computes in wrapping 32-bit arithmetic (a large seed makes the
// intermediate values overflow), so every subtraction here wraps the same way.
using IntegerMath::Add;
using IntegerMath::Sub;

SubtractiveGenerator::SubtractiveGenerator(std::int32_t seed) {
    // INT32_MIN has no positive 32-bit counterpart, so it maps to INT32_MAX. Dropping the sign
    // makes seeds 5 and -5 give the same sequence.
    const std::int32_t subtraction = seed == INT32_MIN ? INT32_MAX : (seed < 0 ? -seed : seed);
    std::int32_t mj = Sub(MSEED, subtraction);
    m_SeedArray[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i from 1 to 54 reaches each of slots 1 to 54 once: 21, 42,
        // 8, 29 and so on. Slot 55 is already set.
        const int ii = (21 * i) % 55;
        m_SeedArray[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = Add(mk, MBIG);
        mj = m_SeedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // The partner index stays within 1 to 55: i = 1 takes slot 32, i = 25 takes slot 1.
            m_SeedArray[i] = Sub(m_SeedArray[i], m_SeedArray[1 + (i + 30) % 55]);
            if (m_SeedArray[i] < 0) m_SeedArray[i] = Add(m_SeedArray[i], MBIG);
        }
    }
    m_inext = 0;
    m_inextp = 21;
}

std::int32_t SubtractiveGenerator::InternalSample() {
    if (++m_inext >= 56) m_inext = 1;
    if (++m_inextp >= 56) m_inextp = 1;
    std::int32_t r = Sub(m_SeedArray[m_inext], m_SeedArray[m_inextp]);
    // MBIG itself is lowered by one so that the quotient in Next stays below 1.
    if (r == MBIG) --r;
    if (r < 0) r = Add(r, MBIG);
    m_SeedArray[m_inext] = r;
    return r;
}

std::int32_t SubtractiveGenerator::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue > maxValue) throw std::invalid_argument("'minValue' cannot be greater than maxValue.");
    // 64 bits, because the span from INT32_MIN to INT32_MAX is 4294967295.
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    const double sample = static_cast<double>(InternalSample()) / MBIG;
    return static_cast<std::int32_t>(minValue + static_cast<std::int64_t>(sample * static_cast<double>(range)));
}

std::int32_t SubtractiveGenerator::TimeSeed() {
    using namespace std::chrono;
    const auto now = floor<seconds>(engine::Clock::Now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    // FNV-1a: a stable hash, the same on every run and build.
    std::uint32_t hash = 2166136261u;
    // Unsigned multiplication wraps by definition, which the hash relies on.
    for (const char* p = text; *p; ++p) hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619u;
    return static_cast<std::int32_t>(hash);
}
