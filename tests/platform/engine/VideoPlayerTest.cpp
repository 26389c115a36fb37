/*
 * Plays short placeholder videos through a VideoPlayer and checks its position, its end events and
 * its handling of sources that do not open. The fixture makes one player and counts its ends in
 * `loopEnds`, which the tests compare after stepping the world a known number of frames. At 60
 * frames a second the frame count gives the expected position exactly. The windowed test instead
 * waits on real time, because there pictures have to be decoded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/engine/World.h"
#include "platform/video/DesktopVideoDecoder.h"
#include "tests/platform/video/PlaceholderVideos.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::kPlaceholderLength;
using testing_support::PlaceholderVideos;

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = &engine::GameObject::Create("Video").AddComponent<engine::VideoPlayer>();
        player->url = PlaceholderVideos().front().path;
        // This counting handler stays connected for the whole test, so handlers that a test adds
        // run beside it.
        ends = player->loopPointReached.Add([this](engine::VideoPlayer& p) {
            EXPECT_EQ(&p, player);
            ++loopEnds;
        });
    }

    engine::World world;
    engine::VideoPlayer* player = nullptr;
    engine::EventToken ends = 0;
    // Counts up over the whole test; a test that plays several cases must set it back to zero
    // itself.
    int loopEnds = 0;
};

TEST_F(VideoPlayerTest, PlaysByEngineTimeAndRaisesTheEndEachPass) {
    struct Case {
        bool looping;
        int frames;
        int ends;
        bool playing;
        double time;
    };
    // 2 s videos at 60 frames a second; a video that does not loop stops at its first end.
    const std::vector<Case> cases = {
        {true, 60, 0, true, 1.0},  {true, 300, 2, true, 1.0},  {true, 630, 5, true, 0.5},
        {false, 60, 0, true, 1.0}, {false, 300, 1, false, 0.0}, {false, 630, 1, false, 0.0},
    };
    // The cases share one player, so the counter is cleared here and Stop at the bottom takes the
    // position back to 0 for the next case.
    for (const auto& c : cases) {
        loopEnds = 0;
        player->isLooping = c.looping;
        player->Play();
        ASSERT_TRUE(player->isPlaying());
        EXPECT_NEAR(player->length(), kPlaceholderLength, 0.01);
        world.Run(c.frames);
        const std::string where = (c.looping ? "looping, " : "once, ") + std::to_string(c.frames) + " frames";
        EXPECT_EQ(loopEnds, c.ends) << where;
        EXPECT_EQ(player->isPlaying(), c.playing) << where;
        // One frame is about 0.0167 s, so this tolerance catches a single frame too many or too
        // few.
        EXPECT_NEAR(player->time(), c.time, 1e-3) << where;
        // Headless there is no picture, only time.
        EXPECT_EQ(player->texture(), nullptr) << where;
        player->Stop();
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(player->time(), 0.0);
    }
}

TEST_F(VideoPlayerTest, GoesOnWhileTheGamesTimeIsFrozen) {
    // Half a second still passes in 30 frames at time scale 0, so the player must not take its
    // time from the scaled clock.
    engine::Time::SetTimeScale(0);
    player->Play();
    world.Run(30);
    EXPECT_NEAR(player->time(), 0.5, 1e-3);
}

TEST_F(VideoPlayerTest, PauseHoldsThePositionAndPlayGoesOnFromIt) {
    player->Play();
    world.Run(30);
    player->Pause();
    EXPECT_FALSE(player->isPlaying());
    // 200 frames are over 3 s, longer than the video, so a pause that failed to hold would also
    // raise an end.
    world.Run(200);
    EXPECT_NEAR(player->time(), 0.5, 1e-3);
    EXPECT_EQ(loopEnds, 0);
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    world.Run(30);
    EXPECT_NEAR(player->time(), 1.0, 1e-3);
}

TEST_F(VideoPlayerTest, AnEndHandlerMayStartTheNextVideoAtOnce) {
    // As a rotation does: each end of a video that does not loop starts the next in the list.
    const auto videos = PlaceholderVideos();
    std::vector<std::string> started;
    // Starts at 1 because SetUp has already given the player entry 0.
    std::size_t next = 1;
    auto rotate = player->loopPointReached.Connect([&](engine::VideoPlayer& p) {
        // The player has to be stopped before it raises the end; stopping afterwards would undo
        // the Play made here.
        EXPECT_FALSE(p.isPlaying());
        p.url = videos[next++ % videos.size()].path;
        p.Play();
        started.push_back(p.url);
    });
    player->Play();
    // Five full passes of 120 frames, then 30 frames (0.5 s) into the sixth video.
    world.Run(5 * 120 + 30);
    ASSERT_EQ(started.size(), 5u);
    for (std::size_t i = 0; i < started.size(); ++i) EXPECT_EQ(started[i], videos[(i + 1) % videos.size()].path);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.5, 1e-2);
}

TEST_F(VideoPlayerTest, ASourceThatCannotBeOpenedIsLoggedAndDoesNotPlay) {
    testing_support::TempDir dir;
    const std::string garbage = (dir.path() / "garbage.mp4").string();
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // player opens the file.
    std::ofstream(garbage) << std::string(4096, '\x5a') << "not a video at all";
    const std::string empty = (dir.path() / "empty.mp4").string();
    // The braces matter: with parentheses this would declare a variable called `empty` instead of
    // creating the file.
    std::ofstream{empty};
    // A source is a file: another of the demuxer's protocols is refused, the network's too.
    const std::string viaProtocol = "concat:" + PlaceholderVideos().front().path;
    for (const std::string& path : {(dir.path() / "missing.mp4").string(), garbage, empty, std::string(), viaProtocol,
                                    std::string("http://127.0.0.1:9/xpro.mp4")}) {
        // A fresh capture for each path, so a message from an earlier path cannot satisfy the
        // check.
        testing_support::LogCapture log;
        player->url = path;
        player->Play();
        EXPECT_FALSE(player->isPlaying()) << path;
        EXPECT_EQ(player->length(), 0.0) << path;
        EXPECT_TRUE(log.Contains("VideoPlayer: cannot open " + path)) << path;
        world.Run(10);
        EXPECT_EQ(loopEnds, 0) << path;
    }
    // A good source afterwards plays as ever.
    player->url = PlaceholderVideos().front().path;
    player->Play();
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoPlayerTest, ABadSourceStopsTheVideoThatWasPlaying) {
    player->Play();
    world.Run(30);
    testing_support::LogCapture log;
    player->url = "/nonexistent/next.mp4";
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(log.Count("VideoPlayer: cannot open /nonexistent/next.mp4"), 1);
}

// In a window the frames are decoded; the texture is one object that changes in place.
TEST_F(VideoPlayerTest, InAWindowTheTextureFillsWithFramesAsTheyComeDue) {
    engine::Application::SetHeadless(false);
    video::VideoDecoder::SetWindowedFactory([] { return std::make_unique<video::DesktopVideoDecoder>(); });
    const auto video = PlaceholderVideos().front();
    player->isLooping = true;
    EXPECT_EQ(player->texture(), nullptr);
    player->Play();
    std::shared_ptr<const engine::Texture> first;
    std::uint64_t firstChange = 0;
    std::vector<std::uint64_t> changes;
    // Decoding takes real time, so the loop is bounded by the clock; if the ends never come, the
    // assertion after it fails instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Two passes, so the texture is seen to go on across the rewind.
    while (loopEnds < 2 && std::chrono::steady_clock::now() < deadline) {
        world.Run(1);
        if (const auto t = player->texture()) {
            if (!first) {
                first = t;
                firstChange = t->changeCount();
            }
            // Compares pointers: the same texture object must be handed out on every step, also
            // after the rewind.
            EXPECT_EQ(t, first);
            // Keeps a count only when it differs from the last one seen, so `changes` grows once
            // per visible update, not once per step.
            if (changes.empty() || changes.back() != t->changeCount()) changes.push_back(t->changeCount());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(loopEnds, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_GE(changes.size(), 10u);
    EXPECT_GT(changes.back(), firstChange);
    EXPECT_EQ(first->width(), testing_support::kPlaceholderWidth);
    // The first three bytes are the red, green and blue of the first pixel; the tolerance allows
    // for small colour shifts from encoding.
    const auto corner = first->pixels().subspan(0, 3);
    EXPECT_NEAR(corner[0], video.r, 12);
    EXPECT_NEAR(corner[1], video.g, 12);
    EXPECT_NEAR(corner[2], video.b, 12);
    // Stopping lets the decoder's thread go; the last picture stays.
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->texture(), first);
}

}  // namespace
