#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/engine/Texture.h"
#include "platform/video/DesktopVideoDecoder.h"
#include "platform/video/HeadlessVideoDecoder.h"
#include "tests/platform/video/PlaceholderVideos.h"

namespace {

using testing_support::PlaceholderVideos;

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const engine::Texture& t, int x, int y) {
    const auto p = t.pixels().subspan((static_cast<std::size_t>(y) * t.width() + x) * 4, 4);
    return {p[0], p[1], p[2]};
}

// MPEG-4's 4:2:0 and quantiser move a flat colour by a few steps.
void ExpectNear(Rgb seen, Rgb want, const std::string& where) {
    constexpr int kTolerance = 12;
    EXPECT_LE(std::abs(seen.r - want.r), kTolerance) << where;
    EXPECT_LE(std::abs(seen.g - want.g), kTolerance) << where;
    EXPECT_LE(std::abs(seen.b - want.b), kTolerance) << where;
}

constexpr double kFrameStep = 1.0 / 15;

// The decoder never makes its caller wait; a test may, until the worker has reached the frame
// that is due at `played` (the last one at or before it) and it was taken.
bool TakeWithin(video::VideoDecoder& decoder, double played, engine::Texture& texture) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto shown = decoder.TakeFrame(played, texture);
        if (shown && *shown > played - kFrameStep + 1e-6) return true;
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

TEST(HeadlessVideoDecoderTest, ReadsEachPlaceholderVideosLengthWithoutFrames) {
    ASSERT_EQ(PlaceholderVideos().size(), 4u);
    for (const auto& v : PlaceholderVideos()) {
        video::HeadlessVideoDecoder decoder;
        video::VideoInfo info;
        std::string error;
        ASSERT_TRUE(decoder.Open(v.path, info, error)) << v.name << ": " << error;
        EXPECT_NEAR(info.length, testing_support::kPlaceholderLength, 0.01) << v.name;
        engine::Texture texture;
        EXPECT_FALSE(decoder.TakeFrame(1.0, texture).has_value()) << v.name;
    }
}

TEST(DesktopVideoDecoderTest, DecodesEachPlaceholderVideosBackgroundAndSlidingSquare) {
    // The square starts at the left edge and ends at the right one, vertically centred.
    const int midY = testing_support::kPlaceholderHeight / 2;
    for (const auto& v : PlaceholderVideos()) {
        video::DesktopVideoDecoder decoder;
        video::VideoInfo info;
        std::string error;
        ASSERT_TRUE(decoder.Open(v.path, info, error)) << v.name << ": " << error;
        engine::Texture texture;
        EXPECT_EQ(info.width, testing_support::kPlaceholderWidth) << v.name;
        EXPECT_EQ(info.height, testing_support::kPlaceholderHeight) << v.name;
        ASSERT_TRUE(TakeWithin(decoder, 0.0, texture)) << v.name;
        ASSERT_EQ(texture.width(), info.width);
        ASSERT_EQ(texture.height(), info.height);
        const Rgb background{v.r, v.g, v.b};
        ExpectNear(PixelAt(texture, 2, 2), background, v.name + " corner at the start");
        ExpectNear(PixelAt(texture, 10, midY), {255, 255, 255}, v.name + " square at the left");
        ExpectNear(PixelAt(texture, info.width - 10, midY), background, v.name + " right side at the start");

        ASSERT_TRUE(TakeWithin(decoder, info.length - 0.01, texture)) << v.name;
        ExpectNear(PixelAt(texture, 10, midY), background, v.name + " left side at the end");
        ExpectNear(PixelAt(texture, info.width - 10, midY), {255, 255, 255}, v.name + " square at the right");
    }
}

TEST(DesktopVideoDecoderTest, RewindsAtTheEndSoTheNextPassStartsOver) {
    const auto v = PlaceholderVideos().front();
    video::DesktopVideoDecoder decoder;
    video::VideoInfo info;
    std::string error;
    ASSERT_TRUE(decoder.Open(v.path, info, error)) << error;
    engine::Texture texture;
    const int midY = info.height / 2;
    // Each pass is due one length after the one before, the square back at the left.
    for (int pass = 1; pass <= 3; ++pass) {
        ASSERT_TRUE(TakeWithin(decoder, info.length - 0.01 + (pass - 1) * info.length, texture)) << pass;
        ExpectNear(PixelAt(texture, info.width - 10, midY), {255, 255, 255}, "end of pass " + std::to_string(pass));
        ASSERT_TRUE(TakeWithin(decoder, pass * info.length, texture)) << pass;
        ExpectNear(PixelAt(texture, 10, midY), {255, 255, 255}, "start of pass " + std::to_string(pass + 1));
    }
    // Nothing new is due until the clock moves on.
    EXPECT_FALSE(decoder.TakeFrame(3 * info.length, texture).has_value());
}

TEST(DesktopVideoDecoderTest, CloseJoinsAWorkerThatIsWaitingForRoomAndOpenStartsAgain) {
    const auto v = PlaceholderVideos().back();
    video::DesktopVideoDecoder decoder;
    video::VideoInfo info;
    std::string error;
    ASSERT_TRUE(decoder.Open(v.path, info, error)) << error;
    // No frame is taken, so the worker fills its queue and waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    decoder.Close();
    ASSERT_TRUE(decoder.Open(v.path, info, error)) << error;
    engine::Texture texture;
    ASSERT_TRUE(TakeWithin(decoder, 0.0, texture));
    ExpectNear(PixelAt(texture, 2, 2), {v.r, v.g, v.b}, "corner after reopening");
}

}  // namespace
