/*
 * Produces 32-bit numbers from an array of N words: Twist renews the array, and Random hands out
 * its words one by one after mixing their bits. The same seed repeats the same sequence.
 */
#include "framework/Helpers/RandomNumberGenerator.h"

namespace Kelvane::Base::Helpers {

RandomNumberGenerator::RandomNumberGenerator(std::uint32_t seed) { Reset(seed); }

void RandomNumberGenerator::Reset(std::uint32_t seed) {
    _mt[0] = seed;
    for (int i = 1; i < N; ++i) _mt[i] = INIT_F * (_mt[i - 1] ^ (_mt[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    // Marks the array as used up, so the next Random call twists before reading.
    _mti = N;
}

void RandomNumberGenerator::Twist() {
    for (int i = 0; i < N; ++i) {
        const std::uint32_t y = (_mt[i] & UPPER_MASK) | (_mt[(i + 1) % N] & LOWER_MASK);
        _mt[i] = _mt[(i + M) % N] ^ (y >> 1) ^ ((y & 1u) ? TWIST_MATRIX : 0u);
    }
    _mti = 0;
}

std::uint32_t RandomNumberGenerator::Random() {
    if (_mti >= N) Twist();
    std::uint32_t y = _mt[_mti++];
    y ^= (y >> TEMPER_SHIFT_U) & TEMPER_MASK_D;
    y ^= (y << TEMPER_SHIFT_S) & TEMPER_MASK_B;
    y ^= (y << TEMPER_SHIFT_T) & TEMPER_MASK_C;
    y ^= y >> TEMPER_SHIFT_L;
    return y;
}

}  // namespace Kelvane::Base::Helpers
