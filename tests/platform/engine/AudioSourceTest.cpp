/*
 * Plays clips through audio sources frame by frame and checks their position, whether they count
 * as playing, and which voices reach the output. The fixture offers one source with a half-second
 * clip and a listener, both in a world that tests advance in frames. Heard reads the voices from
 * the headless output, so tests can tell a source that is merely playing from one that is audible.
 * Listener pause and volume are static and act on all sources that do not opt out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/AudioOutput.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Mono at 1000 samples per second, so 0.5 s is 500 samples. They are all zero, as the tests look
// at timing and volume rather than content.
std::shared_ptr<engine::AudioClip> Clip(float seconds) {
    return std::make_shared<engine::AudioClip>("clip", std::vector<float>(static_cast<std::size_t>(seconds * 1000)), 1,
                                               1000);
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& object = engine::GameObject::Create("Speaker");
        source = &object.AddComponent<engine::AudioSource>();
        // Keeps playback to explicit Play calls, also when a test switches the object off and on
        // again.
        source->playOnAwake = false;
        source->clip = Clip(0.5f);
        listener = &engine::GameObject::Create("Ears").AddComponent<engine::AudioListener>();
    }
    const std::vector<engine::AudioVoice>& Heard() {
        // The downcast relies on the current output being the headless one.
        return static_cast<engine::HeadlessAudioOutput&>(engine::AudioOutput::Current()).voices();
    }

    engine::World world;
    engine::AudioSource* source = nullptr;
    engine::AudioListener* listener = nullptr;
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthThenStops) {
    source->Play();
    // 29 frames are 0.483 s, just short of the half second, and 31 are 0.517 s. Frame 30 falls on
    // the boundary, where rounding would decide, so it is not checked.
    world.Run(29);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 29 * kFrame, 1e-4);
    world.Run(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopWrapsAround) {
    source->loop = true;
    source->Play();
    // 45 frames are 0.75 s; less one length of 0.5 s, the position is 0.25 s.
    world.Run(45);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 45 * kFrame - 0.5f, 1e-3);
}

TEST_F(AudioSourceTest, ADelayedStartCountsAsPlayingButIsNotHeardYet) {
    source->PlayDelayed(0.25f);
    // 10 frames are 0.167 s, inside the delay of 0.25 s. After 40 frames, 0.667 s, the clip is
    // about 0.42 s in and has not yet ended.
    world.Run(10);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
    EXPECT_TRUE(Heard().empty());
    world.Run(30);
    EXPECT_GT(source->time(), 0.f);
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].sourceId, source->GetInstanceID());
}

TEST_F(AudioSourceTest, PlaybackGoesOnInUnscaledTime) {
    engine::Time::SetTimeScale(0);
    source->Play();
    world.Run(10);
    EXPECT_NEAR(source->time(), 10 * kFrame, 1e-4);
}

TEST_F(AudioSourceTest, APausedListenerHoldsSourcesThatDoNotIgnoreIt) {
    auto& music = engine::GameObject::Create("Music").AddComponent<engine::AudioSource>();
    music.clip = Clip(1.f);
    music.ignoreListenerPause = true;
    music.Play();
    source->Play();
    // Set after both Play calls but before any frame, so the held source must still be at exactly
    // zero.
    engine::AudioListener::pause = true;
    world.Run(10);
    EXPECT_EQ(source->time(), 0.f);
    EXPECT_GT(music.time(), 0.f);
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].sourceId, music.GetInstanceID());
}

TEST_F(AudioSourceTest, TheListenerVolumeScalesOnlySourcesThatDoNotIgnoreIt) {
    source->volume = 0.5f;
    source->Play();
    auto& music = engine::GameObject::Create("Music").AddComponent<engine::AudioSource>();
    music.clip = Clip(1.f);
    music.ignoreListenerVolume = true;
    music.Play();
    engine::AudioListener::volume = 0.5f;
    world.Run(1);
    ASSERT_EQ(Heard().size(), 2u);
    // The source's 0.5 times the listener's 0.5. Music keeps its full volume, and voices come in
    // the order source, then music.
    EXPECT_FLOAT_EQ(Heard()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(Heard()[1].volume, 1.f);
}

TEST_F(AudioSourceTest, PauseStopAndDisableEndPlayback) {
    source->Play();
    world.Run(5);
    // Pausing keeps the position and UnPause resumes from it. Deactivating the object ends
    // playback, which takes a new Play after reactivation, and Stop also returns the position to
    // zero.
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const float at = source->time();
    world.Run(5);
    EXPECT_EQ(source->time(), at);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject().SetActive(true);
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndNothingPlaysWithoutAClip) {
    auto& object = engine::GameObject::Create("Auto");
    // Inactive while the component is added, so the clip is already set when the source is
    // enabled; playOnAwake is left at its default.
    object.SetActive(false);
    auto& automatic = object.AddComponent<engine::AudioSource>();
    automatic.clip = Clip(1.f);
    object.SetActive(true);
    EXPECT_TRUE(automatic.isPlaying());

    source->clip.reset();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
