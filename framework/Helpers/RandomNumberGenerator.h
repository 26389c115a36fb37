// The 32-bit Mersenne Twister MT19937 with its reference seeding from one 32-bit seed. The stream
// key is drawn from it, so its outputs must be exactly the published generator's.
#pragma once

#include <array>
#include <cstdint>

namespace Kelvane::Base::Helpers {

class RandomNumberGenerator {
public:
    explicit RandomNumberGenerator(std::uint32_t seed);

    void Reset(std::uint32_t seed);
    // The next tempered 32-bit output.
    std::uint32_t Random();
    // Regenerates the whole state block; Random calls it every 624 outputs.
    void Twist();

private:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr std::uint32_t LOWER_MASK = 0x7FFFFFFFu;
    static constexpr std::uint32_t UPPER_MASK = 0x80000000u;
    static constexpr std::uint32_t TWIST_MATRIX = 0x9908B0DFu;
    static constexpr std::uint32_t INIT_F = 1812433253u;
    static constexpr int TEMPER_SHIFT_U = 11;
    static constexpr int TEMPER_SHIFT_S = 7;
    static constexpr int TEMPER_SHIFT_T = 15;
    static constexpr int TEMPER_SHIFT_L = 18;
    static constexpr std::uint32_t TEMPER_MASK_D = 0xFFFFFFFFu;
    static constexpr std::uint32_t TEMPER_MASK_B = 0x9D2C5680u;
    static constexpr std::uint32_t TEMPER_MASK_C = 0xEFC60000u;

    std::array<std::uint32_t, N> _mt{};
    int _mti = N;
};

}  // namespace Kelvane::Base::Helpers
