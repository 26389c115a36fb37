/*
 * Loads clips by path from a package folder and checks how long they are shared and when they are
 * forgotten. Every test gets a temporary package holding one short sound, written in SetUp.
 * Synchronous loads answer at once, while asynchronous loads and unloads finish during a world
 * step, so those tests look both before and after stepping.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

class AudioResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::SetPackagePath(dir.path());
        // Load paths are relative to the resources folder and leave out the extension:
        // "Audio/beep" is resources/Audio/beep.wav.
        const auto folder = dir.path() / "resources/Audio";
        std::filesystem::create_directories(folder);
        // 800 samples at 8000 per second make the 0.1 s that the load test expects.
        const auto bytes = engine::AudioClip("beep", std::vector<float>(800, 0.25f), 1, 8000).ToWav();
        std::ofstream(folder / "beep.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    testing_support::TempDir dir;
    engine::World world;
};

TEST_F(AudioResourcesTest, AClipLoadsByPathAndIsSharedWhileHeld) {
    const auto clip = engine::Resources::LoadAudioClip("Audio/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    // Compares pointers: the second load must return the very same clip, not an equal copy.
    EXPECT_EQ(engine::Resources::LoadAudioClip("Audio/beep"), clip);
}

TEST_F(AudioResourcesTest, AMissingClipIsNullWithAWarning) {
    testing_support::LogCapture log;
    EXPECT_EQ(engine::Resources::LoadAudioClip("Audio/none"), nullptr);
    EXPECT_TRUE(log.Contains("Audio/none"));
}

// Only clips inside the package load: a path that climbs out of it, or a folder in place of a
// file, is a missing clip, even with a readable sound where the path points.
TEST_F(AudioResourcesTest, AClipOutsideThePackageOrNotAFileIsMissing) {
    const auto bytes = engine::AudioClip("out", std::vector<float>(80, 0.5f), 1, 8000).ToWav();
    // Written beside the package folder. From resources, both climbing paths end here, so a
    // refusal cannot be put down to an absent file.
    std::ofstream(dir.path().parent_path() / "outside.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::filesystem::create_directories(dir.path() / "resources/Audio/folder.wav");
    for (const char* path : {"../../outside", "Audio/../../../outside", "Audio/folder"}) {
        // A fresh capture for each path, so a warning about an earlier one cannot satisfy the
        // check.
        testing_support::LogCapture log;
        EXPECT_EQ(engine::Resources::LoadAudioClip(path), nullptr) << path;
        EXPECT_TRUE(log.Contains(path)) << path;
    }
    // The file lies outside the temporary folder, so the test removes it itself.
    std::filesystem::remove(dir.path().parent_path() / "outside.wav");
}

TEST_F(AudioResourcesTest, AnAsynchronousLoadIsDoneFromTheNextFrame) {
    const auto request = engine::Resources::LoadAudioClipAsync("Audio/beep");
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->asset(), nullptr);
    world.Step(1 / 60.f);
    EXPECT_TRUE(request->isDone());
    ASSERT_TRUE(request->asset());
    EXPECT_EQ(request->asset()->frequency(), 8000);
}

TEST_F(AudioResourcesTest, UnloadingForgetsOnlyClipsNobodyHolds) {
    // The returned pointer dies with this statement, leaving only a weak one. If the clip is still
    // alive afterwards, Resources itself is holding it.
    std::weak_ptr<engine::AudioClip> dropped = engine::Resources::LoadAudioClip("Audio/beep");
    const auto unload = engine::Resources::UnloadUnusedAssets();
    EXPECT_FALSE(dropped.expired()) << "kept until the unload has run";
    world.Step(1 / 60.f);
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(dropped.expired());

    const auto held = engine::Resources::LoadAudioClip("Audio/beep");
    // The request is not kept here; the step below gives the unload its chance, and the held clip
    // must still be the one a new load returns.
    engine::Resources::UnloadUnusedAssets();
    world.Step(1 / 60.f);
    EXPECT_EQ(engine::Resources::LoadAudioClip("Audio/beep"), held);
}

}  // namespace
