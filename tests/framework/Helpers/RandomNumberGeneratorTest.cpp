/*
 * Compares the generator's output with fixed values and with std::mt19937 for the same seeds, then
 * checks that Reset with the same seed brings back the first output.
 */
#include "framework/Helpers/RandomNumberGenerator.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Kelvane::Base::Helpers::RandomNumberGenerator;

TEST(RandomNumberGenerator, StartsWithThePublishedOutputForTheDefaultSeed) {
    RandomNumberGenerator rng(5489);
    EXPECT_EQ(rng.Random(), 3499211612u);
    EXPECT_EQ(rng.Random(), 581869302u);
    // The standard library's generator promises 4123659995 as the 10000th output of this seed.
    for (int i = 3; i < 10000; ++i) rng.Random();
    // Two calls above and 9997 in the loop make 9999, so this is the 10000th.
    EXPECT_EQ(rng.Random(), 4123659995u);
}

TEST(RandomNumberGenerator, MatchesTheStandardLibrarysGeneratorAcrossSeveralTwists) {
    for (std::uint32_t seed : {0u, 1u, 42u, 0x80000000u, 0xFFFFFFFFu, 0xCBF43926u}) {
        RandomNumberGenerator ours(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.Random(), reference()) << "seed " << seed << " output " << i;
    }
}

TEST(RandomNumberGenerator, ResetStartsTheSequenceAgain) {
    RandomNumberGenerator rng(7);
    const std::uint32_t first = rng.Random();
    // Goes past the 624-word state, so Reset has to rebuild the words and not just rewind the
    // position.
    for (int i = 0; i < 700; ++i) rng.Random();
    rng.Reset(7);
    EXPECT_EQ(rng.Random(), first);
}

}  // namespace
