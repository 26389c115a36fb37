/*
 * Checks that clips survive being written as a wave file and read back, that several sample
 * formats decode to floats, and that damaged files give a null clip. Wav assembles a file in
 * memory with a fixed header, so tests choose the format fields and sample bytes freely. The
 * refusal cases start from one well-formed file and each spoil it in one place by byte offset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/engine/AudioClip.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The header is always 44 bytes, which the damage cases rely on: "WAVE" at 8, format at 20,
// channels at 22, rate at 24, bits at 34, the data tag at 36, its size at 40, samples from 44.
// Numbers are written low byte first.
Bytes Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data) {
    Bytes out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of
    // the data chunk's header, plus the samples.
    u32(static_cast<std::uint32_t>(36 + data.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
    tag("data");
    u32(static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(AudioClipTest, AWaveFileRoundTripsWithItsLength) {
    std::vector<float> samples;
    // Two interleaved channels of 4410 samples each, which at 44100 per second last 0.1 s.
    for (int i = 0; i < 2 * 4410; ++i) samples.push_back((i % 100) / 100.f - 0.5f);
    const engine::AudioClip clip("tone", samples, 2, 44100);
    EXPECT_FLOAT_EQ(clip.length(), 0.1f);

    const auto back = engine::AudioClip::FromWav("tone", clip.ToWav());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 44100);
    EXPECT_EQ(back->samples(), 4410);
    // The odd stride lands on both channels in turn. The tolerance is just over one step of a
    // 16-bit sample, 1/32768.
    for (std::size_t i = 0; i < samples.size(); i += 97) EXPECT_NEAR(back->data()[i], samples[i], 1.0 / 32000);
}

TEST(AudioClipTest, ReadsEightAndTwentyFourBitAndFloatSamples) {
    // Eight-bit samples are unsigned with silence at 128, so 0 gives (0 - 128) / 128 = -1.
    const auto eight = engine::AudioClip::FromWav("a", Wav(1, 1, 8000, 8, {0, 128, 255}));
    ASSERT_TRUE(eight);
    EXPECT_FLOAT_EQ(eight->data()[0], -1.f);
    EXPECT_FLOAT_EQ(eight->data()[1], 0.f);

    // Low byte first this is 0xC00000, as a signed 24-bit number -4194304; divided by 8388608 it
    // gives -0.5.
    const auto deep = engine::AudioClip::FromWav("b", Wav(1, 1, 8000, 24, {0x00, 0x00, 0xC0}));
    ASSERT_TRUE(deep);
    EXPECT_FLOAT_EQ(deep->data()[0], -0.5f);

    Bytes floats(4);
    const float half = 0.5f;
    std::memcpy(floats.data(), &half, 4);
    const auto f = engine::AudioClip::FromWav("c", Wav(3, 1, 8000, 32, floats));
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(f->data()[0], 0.5f);
}

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
};

class DamagedWaveTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedWaveTest, IsRefused) {
    Bytes file = Wav(1, 1, 8000, 16, Bytes(64, 0));
    GetParam().apply(file);
    EXPECT_EQ(engine::AudioClip::FromWav("x", file), nullptr);
}

// The offsets index the 108-byte file built in the test body. TruncatedData leaves 54 of the 64
// bytes its header promises, and NoData cuts just before the data tag. Clearing one byte is enough
// for NoChannels, since the high byte is already zero.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedWaveTest,
                         ::testing::Values(Damage{"Empty", [](Bytes& b) { b.clear(); }},
                                           Damage{"NotRiff", [](Bytes& b) { b[0] = 'X'; }},
                                           Damage{"NotWave", [](Bytes& b) { b[8] = 'X'; }},
                                           Damage{"TruncatedData", [](Bytes& b) { b.resize(b.size() - 10); }},
                                           Damage{"HugeChunk", [](Bytes& b) { b[40] = b[41] = b[42] = b[43] = 0xFF; }},
                                           Damage{"NoChannels", [](Bytes& b) { b[22] = 0; }},
                                           Damage{"NoRate", [](Bytes& b) { b[24] = b[25] = b[26] = b[27] = 0; }},
                                           Damage{"TwelveBits", [](Bytes& b) { b[34] = 12; }},
                                           Damage{"Compressed", [](Bytes& b) { b[20] = 2; }},
                                           Damage{"NoData", [](Bytes& b) { b.resize(36); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
