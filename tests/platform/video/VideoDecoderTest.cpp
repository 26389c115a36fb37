#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Texture.h"
#include "platform/video/DesktopVideoDecoder.h"
#include "platform/video/HeadlessVideoDecoder.h"
#include "tests/platform/video/PlaceholderVideos.h"
#include "tests/support/TempDir.h"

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

// The headless backend reads the file's header boxes itself: a cut or altered copy of a good video
// is refused with a reason, never read past its end.
TEST(HeadlessVideoDecoderTest, RefusesCutAndAlteredCopiesOfAVideo) {
    const auto v = PlaceholderVideos().front();
    std::ifstream in(v.path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    const auto at = [&](const char* box) { return bytes.find(box); };
    ASSERT_NE(at("moov"), std::string::npos);
    std::vector<std::pair<std::string, std::string>> copies = {
        {"the first 8 bytes", bytes.substr(0, 8)},
        {"cut before the movie box", bytes.substr(0, at("moov") - 4)},
        {"cut inside the movie box", bytes.substr(0, at("moov") + 40)},
        {"cut one byte short", bytes.substr(0, bytes.size() - 1)},
    };
    const auto replaced = [&](const char* box, const char* with) {
        std::string copy = bytes;
        copy.replace(at(box), 4, with);
        return copy;
    };
    copies.push_back({"no video handler", replaced("vide", "soun")});
    copies.push_back({"no movie header", replaced("mvhd", "free")});
    copies.push_back({"no file type", replaced("ftyp", "junk")});
    std::string huge = bytes;
    // The movie box claims to run past the end of the file.
    const std::size_t moov = at("moov") - 4;
    huge[moov] = '\x7f';
    copies.push_back({"an oversized movie box", huge});

    testing_support::TempDir dir;
    for (const auto& [what, copy] : copies) {
        const auto path = (dir.path() / "copy.mp4").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << copy;
        video::HeadlessVideoDecoder decoder;
        video::VideoInfo info;
        std::string error;
        EXPECT_FALSE(decoder.Open(path, info, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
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
