#include "platform/cpu/CrcFold.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define RB_HAVE_CLMUL 1
#endif

namespace platform::cpu {
namespace {

#ifdef RB_HAVE_CLMUL
// Folding with carry-less multiplication: the state is carried through 128-bit lanes by multiplying
// with x^k mod P (bit-reflected, shifted left by one), four lanes of 64 bytes at a time, then the
// lanes are folded into one, reduced to 64 and 32 bits, and a Barrett reduction gives the state.
// The constants are x^544, x^480 (four lanes), x^160, x^96 (one lane), x^64 mod P, then
// floor(x^64 / P) and P itself.
constexpr long long kFold4Lo = 0x154442bd4, kFold4Hi = 0x1c6e41596;
constexpr long long kFold1Lo = 0x1751997d0, kFold1Hi = 0x0ccaa009e;
constexpr long long kFold64 = 0x163cd6124;
constexpr long long kPolynomial = 0x1db710641, kQuotient = 0x1f7011641;

#define RB_CLMUL __attribute__((target("pclmul,sse4.1")))

RB_CLMUL inline __m128i Load(const std::uint8_t* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); }

// x.lo × k.lo + x.hi × k.hi: the lane carried forward by the distance that k stands for.
RB_CLMUL inline __m128i Fold(__m128i x, __m128i k) {
    return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11));
}

// Carries `state` through `blocks` (at least four) 16-byte blocks and returns the new state.
RB_CLMUL std::uint32_t FoldLanes(std::uint32_t state, const std::uint8_t* p, std::size_t blocks) {
    const __m128i fold4 = _mm_set_epi64x(kFold4Hi, kFold4Lo);
    const __m128i fold1 = _mm_set_epi64x(kFold1Hi, kFold1Lo);
    const __m128i fold64 = _mm_set_epi64x(0, kFold64);
    const __m128i barrett = _mm_set_epi64x(kQuotient, kPolynomial);
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);

    __m128i x0 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(state)));
    __m128i x1 = Load(p + 16), x2 = Load(p + 32), x3 = Load(p + 48);
    p += 64;
    blocks -= 4;
    for (; blocks >= 4; blocks -= 4, p += 64) {
        x0 = _mm_xor_si128(Fold(x0, fold4), Load(p));
        x1 = _mm_xor_si128(Fold(x1, fold4), Load(p + 16));
        x2 = _mm_xor_si128(Fold(x2, fold4), Load(p + 32));
        x3 = _mm_xor_si128(Fold(x3, fold4), Load(p + 48));
    }
    __m128i x = _mm_xor_si128(Fold(x0, fold1), x1);
    x = _mm_xor_si128(Fold(x, fold1), x2);
    x = _mm_xor_si128(Fold(x, fold1), x3);
    for (; blocks > 0; --blocks, p += 16) x = _mm_xor_si128(Fold(x, fold1), Load(p));

    x = _mm_xor_si128(_mm_clmulepi64_si128(x, fold1, 0x10), _mm_srli_si128(x, 8));
    x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), fold64, 0x00), _mm_srli_si128(x, 4));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, low32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

#undef RB_CLMUL

bool HaveCarrylessMultiply() {
    static const bool have = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return have;
}
#endif

}  // namespace

std::size_t FoldCrc32(std::uint32_t& state, std::span<const std::uint8_t> bytes) {
#ifdef RB_HAVE_CLMUL
    if (bytes.size() < 64 || !HaveCarrylessMultiply()) return 0;
    const std::size_t blocks = bytes.size() / 16;
    state = FoldLanes(state, bytes.data(), blocks);
    return blocks * 16;
#else
    (void)state;
    (void)bytes;
    return 0;
#endif
}

}  // namespace platform::cpu
