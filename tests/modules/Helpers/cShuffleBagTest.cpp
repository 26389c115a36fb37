/*
 * Checks a number generator against the runtime's System.Random, then the shuffle bag, which hands
 * out its elements in random order without repeats within a cycle. The generator's output is
 * compared number by number with a small program run under mono. The bag tests mostly fix the
 * seed, sort the draws of a cycle and compare the contents, so they do not depend on the order.
 * The last two look at the order itself, as set by an explicit seed or by the clock.
 */
#include "modules/Helpers/cShuffleBag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "modules/Helpers/SubtractiveGenerator.h"
#include "platform/engine/Clock.h"
#include "tests/framework/Helpers/TestTools.h"
#include "tests/support/TempDir.h"

namespace {

using testtools::Quote;

// The sequence that tests/peers/RandomPeer.cs prints for one seed, drawn from our generator.
std::vector<long long> OurSequence(int seed) {
    // One generator serves all three loops, so their order and counts must match the peer program;
    // one draw more or less would shift every later number.
    SubtractiveGenerator g(seed);
    std::vector<long long> out;
    for (int i = 0; i < 100; ++i) out.push_back(g.InternalSample());
    // The upper bound runs through 1 to 97, which includes the range with 0 as its only value.
    for (int i = 0; i < 300; ++i) out.push_back(g.Next(0, 1 + i % 97));
    for (int i = 0; i < 50; ++i) out.push_back(g.Next(-1000, 1000 + i));
    return out;
}

std::vector<long long> ParseLine(const std::string& line) {
    std::istringstream in(line);
    std::vector<long long> out;
    for (long long v; in >> v;) out.push_back(v);
    return out;
}

TEST(SubtractiveGenerator, DrawsTheSameSequencesAsTheRuntimesOwnGenerator) {
    // A missing mono installation fails the test rather than skipping it.
    ASSERT_TRUE(testtools::HaveProgram("mcs") && testtools::HaveProgram("mono"))
        << "this test runs System.Random from Debian's mono packages as its peer: install mono-mcs and mono-runtime";
    testing_support::TempDir folder;
    const std::string exe = (folder.path() / "RandomPeer.exe").string();
    const auto compiled = testtools::Run("mcs -nologo -out:" + Quote(exe) + " " +
                                         Quote(std::string(RB_SOURCE_DIR) + "/tests/peers/RandomPeer.cs"));
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output;

    // Includes zero, both signs and the two ends of the int range, where taking the absolute value
    // of a seed is delicate.
    const int seeds[] = {0, 5545123, -2147483648, 1, -1, 2147483647, 161803398};
    std::string command = "mono " + Quote(exe);
    for (int seed : seeds) command += " " + std::to_string(seed);
    const auto run = testtools::Run(command);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::istringstream lines(run.output);
    // The peer prints one line per seed in the order of its arguments, so lines and seeds are
    // walked together.
    for (int seed : seeds) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << "no output for seed " << seed;
        EXPECT_EQ(ParseLine(line), OurSequence(seed)) << "seed " << seed;
    }
}

TEST(SubtractiveGenerator, NextStaysInsideItsRangeAndRejectsAReversedOne) {
    SubtractiveGenerator g(99);
    for (int i = 0; i < 1000; ++i) {
        const int v = g.Next(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
    }
    // An empty range returns its lower bound; only a reversed one throws.
    EXPECT_EQ(g.Next(5, 5), 5);
    EXPECT_THROW(g.Next(2, 1), std::invalid_argument);
}

cShuffleBag<int> SeededBag(int seed, std::initializer_list<int> values) {
    cShuffleBag<int> bag;
    // The seed is set before the bag is filled, so equal seeds and values give bags in equal
    // states.
    bag.SetSeed(seed);
    for (int v : values) bag.Add(v);
    return bag;
}

// Takes the bag by reference, so successive calls continue the same cycle.
std::vector<int> Draw(cShuffleBag<int>& bag, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(bag.GetNext());
    return out;
}

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(cShuffleBag, EveryCycleHandsOutEachElementOnce) {
    auto bag = SeededBag(17, {1, 2, 3, 4, 5, 6, 7});
    // Seven draws are exactly one cycle, so each batch must be a permutation of the contents. A
    // draw that straddled two cycles could repeat a value.
    for (int cycle = 0; cycle < 20; ++cycle) EXPECT_EQ(Sorted(Draw(bag, 7)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(cShuffleBag, TheLastDrawOfACycleTakesWhatIsLeftAndMarksTheBagFinished) {
    auto bag = SeededBag(3, {10, 20, 30});
    const int first = bag.GetNext();
    const int second = bag.GetNext();
    EXPECT_NE(first, second);
    EXPECT_FALSE(bag.HasFinished());
    const int third = bag.GetNext();
    EXPECT_EQ(Sorted({first, second, third}), (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(bag.HasFinished());
    EXPECT_EQ(Sorted(Draw(bag, 3)), (std::vector<int>{10, 20, 30}));
    // Still finished at the end of a second full cycle, with no Reset in between.
    EXPECT_TRUE(bag.HasFinished());
    bag.Clear();
    EXPECT_FALSE(bag.HasFinished());
    EXPECT_EQ(bag.GetNumberOfElements(), 0);
}

TEST(cShuffleBag, AChanceBagHitsItsRateExactlyInEveryHundredDraws) {
    cShuffleBag<bool> bag;
    bag.SetSeed(12345);
    // The bag holds 30 + 70 = 100 elements, so a run of 100 draws is one cycle and contains
    // exactly 30 hits, not just about 30.
    bag.Add(true, 30);
    bag.Add(false, 70);
    for (int run = 0; run < 10; ++run) {
        int hits = 0;
        for (int i = 0; i < 100; ++i) hits += bag.GetNext() ? 1 : 0;
        EXPECT_EQ(hits, 30) << "run " << run;
    }
}

TEST(cShuffleBag, AddingMidCyclePutsTheDrawnElementsBack) {
    auto bag = SeededBag(8, {1, 2, 3});
    bag.GetNext();
    bag.GetNext();
    // Two of the three values are already drawn. The next four draws return all four, so Add has
    // begun a new cycle.
    bag.Add(4);
    EXPECT_EQ(Sorted(Draw(bag, 4)), (std::vector<int>{1, 2, 3, 4}));
    bag.GetNext();
    bag.Add(5, 0);  // no element, yet the cycle restarts
    EXPECT_EQ(Sorted(Draw(bag, 4)), (std::vector<int>{1, 2, 3, 4}));
}

TEST(cShuffleBag, ResetMakesTheNextDrawEndTheCycle) {
    auto bag = SeededBag(8, {1, 2, 3, 4});
    bag.GetNext();
    // After Reset a single draw already finishes the cycle, although four elements are present.
    // The full set comes only from the four draws after that one.
    bag.Reset();
    bag.GetNext();
    EXPECT_TRUE(bag.HasFinished());
    EXPECT_EQ(Sorted(Draw(bag, 4)), (std::vector<int>{1, 2, 3, 4}));
}

TEST(cShuffleBag, EmptyAndSingleElementBags) {
    cShuffleBag<int> empty;
    // An empty bag returns the value-initialised element, 0 for int and false for bool, and does
    // not count as finished.
    EXPECT_EQ(empty.GetNext(), 0);
    EXPECT_EQ(empty.GetNumberOfElements(), 0);
    EXPECT_FALSE(empty.HasFinished());
    cShuffleBag<bool> flags;
    EXPECT_FALSE(flags.GetNext());

    auto one = SeededBag(1, {42});
    EXPECT_EQ(Draw(one, 5), (std::vector<int>(5, 42)));
    EXPECT_TRUE(one.HasFinished());
}

TEST(cShuffleBag, EqualSeedsAndFillsDrawEqualSequences) {
    auto a = SeededBag(5545123, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    auto b = SeededBag(5545123, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The seed differs by one and the contents are the same, so only the seed can make the
    // sequence differ.
    auto c = SeededBag(5545124, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    const auto drawn = Draw(a, 50);
    EXPECT_EQ(drawn, Draw(b, 50));
    EXPECT_NE(drawn, Draw(c, 50));
}

TEST(cShuffleBag, BagsMadeInTheSameSecondStartAlike) {
    // The unseeded bags a and b are made at 30.100 and 30.900 seconds, inside one second; c
    // follows at 31.900. Whole seconds must therefore decide the starting state.
    const auto start = *engine::Clock::ParseIso8601("2024-03-05T10:20:30.100Z");
    engine::Clock::StartSimulated(start);
    auto fill = [](cShuffleBag<int>& bag) {
        for (int i = 0; i < 20; ++i) bag.Add(i);
    };
    cShuffleBag<int> a;
    fill(a);
    engine::Clock::Advance(std::chrono::milliseconds(800));
    cShuffleBag<int> b;
    fill(b);
    engine::Clock::Advance(std::chrono::seconds(1));
    cShuffleBag<int> c;
    fill(c);
    // The clock source is changed before drawing, so the sequences rest on when the bags were made
    // and filled, not on when they are drawn.
    engine::Clock::SetSource(nullptr);
    const auto drawn = Draw(a, 20);
    EXPECT_EQ(drawn, Draw(b, 20));
    EXPECT_NE(drawn, Draw(c, 20));
}

}  // namespace
