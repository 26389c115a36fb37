/*
 * Runs cAudioManager frame by frame on generated clips and checks its channels, music, ambience
 * and start-up settings. The fixture gives each test its own package directory, world and
 * listener; Make then fills a manager's tables, wakes it and steps one frame, while a few tests
 * wake a manager with tables of their own. Time moves only through world.Step and world.Run, at
 * sixty frames a second, so fades and clip lengths are counted in frames. Results are read
 * straight from the manager's members and audio sources, which ties the tests to the order in
 * which it hands out channels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/Runtime/KelvaneMain.h"
#include "framework/Runtime/Main.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Audio/cIngameSound.h"
#include "modules/Save/SaveDataObjects.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using eSound = cAudioManager::eSound;
using eMusic = cAudioManager::eMusic;
using eAmbient = cAudioManager::eAmbient;

// Sounds of the test package: a long one-shot, a short one-shot, a loop and a user-interface click.
constexpr eSound kLong = eSound::SFX_TACKLE_01;
constexpr eSound kShort = eSound::SFX_GEM_COLLECT;
constexpr eSound kLoop = eSound::SFX_ONFIRE_LOOP;
constexpr eSound kClick = eSound::BUTTON_PRESS;

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::SetPackagePath(dir.path());
        WriteClip("Audio/long", 5.f);
        WriteClip("Audio/short", 0.1f);
        WriteClip("Audio/loop", 1.f);
        WriteClip("Audio/music", 10.f);
        WriteClip("Audio/crowd", 3.f);
        // Exists before any manager, which looks for a listener to attach itself to.
        listener = &engine::GameObject::Create("Listener").AddComponent<engine::AudioListener>();
    }

    // Writes a constant mono signal at 1000 samples a second, which keeps files small and lengths
    // exact: 5 seconds make 5000 samples, 0.1 seconds make 100. The path is the resource name,
    // without the "resources" folder and the extension.
    void WriteClip(const std::string& path, float seconds) {
        const auto file = dir.path() / "resources" / (path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        const auto bytes =
            engine::AudioClip(path, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f), 1, 1000)
                .ToWav();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // The manager with its tables, woken and started.
    cAudioManager& Make(int channels = 4) {
        auto& object = engine::GameObject::Create("AudioManager");
        // Kept inactive while the tables are filled, because the manager reads them when it wakes.
        // Adding the component to an active object would wake it with empty tables.
        object.SetActive(false);
        auto& audio = object.AddComponent<cAudioManager>();
        audio.m_AudioChannels = channels;
        // After the path come the loop flag, the default delay in seconds and the flag for
        // interface sounds, which a pause of the game sounds spares. The "unset" row has no valid
        // id and is skipped, so four of the five rows are loaded.
        audio.m_SoundsList = {{"long", kLong, "Audio/long"},
                              {"short", kShort, "Audio/short"},
                              {"loop", kLoop, "Audio/loop", true},
                              {"click", kClick, "Audio/short", false, 0, true},
                              {"unset", eSound::NOT_SET, "Audio/long"}};
        audio.m_MusicList = {{"menu", eMusic::MAIN_MENU, "Audio/music", true, 0.8f}};
        audio.m_AmbientList = {{"crowd", eAmbient::CROWD_CHEER, "Audio/crowd", 0.6f}};
        object.SetActive(true);
        // Runs the manager's start, which follows its waking and belongs to the first frame.
        world.Step(kFrame);
        return audio;
    }

    engine::AudioSource& Channel(cAudioManager& audio, int i) { return *audio.m_Channels[i]; }
    engine::AudioSource& Music(cAudioManager& audio, int i) { return *audio.m_MusicSource[i]; }
    engine::AudioSource& Ambient(cAudioManager& audio, int i) { return *audio.m_Ambient[i]; }

    static constexpr float kFrame = 1.f / 60.f;
    // Declared before the world, so the world and its sources are gone before the directory is
    // deleted.
    testing_support::TempDir dir;
    engine::World world;
    engine::AudioListener* listener = nullptr;
};

// Channels -----------------------------------------------------------------------------------------

TEST_F(AudioManagerTest, BuildsItsSourcesAndJoinsTheListener) {
    auto& audio = Make(32);
    ASSERT_EQ(audio.m_Channels.size(), 32u);
    // Channels and music sources are named from 0, so the last of 32 is "Channel_31"; ambience is
    // named from 1, so index 1 is "Ambient_02".
    EXPECT_EQ(audio.m_Channels[31]->gameObject().name(), "Channel_31");
    EXPECT_EQ(audio.m_Ambient[1]->gameObject().name(), "Ambient_02");
    EXPECT_TRUE(audio.m_Ambient[0]->loop);
    EXPECT_EQ(audio.m_MusicSource[0]->gameObject().name(), "Music_0");
    EXPECT_TRUE(audio.m_MusicSource[1]->ignoreListenerVolume);
    EXPECT_EQ(audio.transform().parent(), &listener->transform());
    EXPECT_EQ(audio.m_SoundsLoaded.size(), 4u);
    EXPECT_EQ(Main::AudioManager.get(), &audio);
}

TEST_F(AudioManagerTest, WithoutAListenerItSaysSoAndStaysWhereItIs) {
    engine::Destroy(listener->gameObject());
    // Completes the removal, so that the manager finds no listener when it starts.
    world.Step(kFrame);
    testing_support::LogCapture log;
    auto& audio = Make();
    EXPECT_TRUE(log.Contains("There is no Audio Listener in the scene!"));
    EXPECT_EQ(audio.transform().parent(), nullptr);
}

TEST_F(AudioManagerTest, TheThirtyThirdSoundInARowCutsOffTheFirst) {
    auto& audio = Make(32);
    for (int i = 0; i < 32; ++i) audio.TryPlaySound(kLong);
    for (int i = 0; i < 32; ++i) EXPECT_TRUE(Channel(audio, i).isPlaying()) << i;
    // Moves the first sound's position past zero. Without this frame, a restart on channel 0 could
    // not be told from the sound simply playing on.
    world.Step(kFrame);
    const float firstAt = Channel(audio, 0).time();
    audio.TryPlaySound(kShort);
    EXPECT_EQ(audio.m_SoundsPlayedOnChannel[0], kShort);
    EXPECT_LT(Channel(audio, 0).time(), firstAt);
    // The search wrapped round to channel 0, so the next one to try is 1.
    EXPECT_EQ(audio.m_NextFreeChannel, 1);
}

TEST_F(AudioManagerTest, APlayingLoopIsPassedOverWhileOtherChannelsCanBeTaken) {
    auto& audio = Make(4);
    audio.TryPlaySound(kLoop);
    // The loop holds channel 0. The first three sounds take 1, 2 and 3, and the other three find
    // every channel busy, pass over 0 and take 1, 2 and 3 again.
    for (int i = 0; i < 6; ++i) audio.TryPlaySound(kLong);
    EXPECT_EQ(audio.m_SoundsPlayedOnChannel[0], kLoop);
    EXPECT_TRUE(Channel(audio, 0).isPlaying());
    EXPECT_TRUE(Channel(audio, 0).loop);
    EXPECT_EQ(audio.m_SoundsPlayedOnChannel[1], kLong);
}

TEST_F(AudioManagerTest, WithoutDuplicatesASoundWaitsUntilItHasEnded) {
    auto& audio = Make();
    audio.TryPlaySound(kShort, std::nullopt, false);
    // Dropped, since the sound is still playing and duplicates are refused; the next free channel
    // stays at 1.
    audio.TryPlaySound(kShort, std::nullopt, false);
    EXPECT_EQ(audio.m_NextFreeChannel, 1);
    // Ten frames are about 0.17 seconds, longer than the 0.1 second clip.
    world.Run(10);
    EXPECT_FALSE(audio.IsSoundPlaying(kShort));
    audio.TryPlaySound(kShort, std::nullopt, false);
    EXPECT_EQ(audio.m_NextFreeChannel, 2);
    EXPECT_TRUE(audio.IsSoundPlaying(kShort));
}

TEST_F(AudioManagerTest, ASoundThatWasNeverListedIsReported) {
    auto& audio = Make();
    testing_support::LogCapture log;
    audio.TryPlaySound(eSound::SFX_GO);
    EXPECT_TRUE(log.Contains("Trying to play sound which was not loaded properly -> SFX_GO. Check sounds list."));
    EXPECT_EQ(audio.m_NextFreeChannel, 0);
}

// The fade takes volume off at 3 per second. After 19 frames it is 1 - 3 * 19 / 60 = 0.05 and the
// sound still plays; it reaches zero at frame 20, and frame 21 allows for rounding. The channel
// then loses its loop flag and its record goes back to COUNT.
TEST_F(AudioManagerTest, AFadingSoundStopsAfterAThirdOfASecond) {
    auto& audio = Make();
    audio.TryPlaySound(kLoop);
    audio.StopSound(kLoop, true);
    world.Run(19);
    EXPECT_TRUE(Channel(audio, 0).isPlaying());
    EXPECT_NEAR(Channel(audio, 0).volume, 1 - 3 * 19 * kFrame, 1e-4);
    world.Run(2);
    EXPECT_FALSE(Channel(audio, 0).isPlaying());
    EXPECT_FALSE(Channel(audio, 0).loop);
    EXPECT_EQ(audio.m_SoundsPlayedOnChannel[0], eSound::COUNT);
    EXPECT_TRUE(audio.m_SoundsToFadeOut.empty());
}

// A fade belongs to the channel's old sound. If its entry survived the takeover, the fade would go
// on to lower and stop the new one.
TEST_F(AudioManagerTest, AChannelTakenOverLeavesTheFadeOutList) {
    auto& audio = Make(1);
    audio.TryPlaySound(kLong);
    audio.StopSound(kLong, true);
    world.Run(5);
    audio.TryPlaySound(kShort);
    EXPECT_TRUE(audio.m_SoundsToFadeOut.empty());
    // Three frames are 0.05 seconds, so the 0.1 second clip has not yet ended by itself.
    world.Run(3);
    EXPECT_TRUE(Channel(audio, 0).isPlaying());
    EXPECT_FLOAT_EQ(Channel(audio, 0).volume, 1.f);
}

// A channel's record is kept after its clip ends, so here channels 0 and 1 both name the same
// sound. A lookup by record alone would find the silent channel 0; StopSound has to choose the one
// that is playing.
TEST_F(AudioManagerTest, StopAndIsPlayingActOnTheChannelThatPlaysTheSound) {
    auto& audio = Make();
    audio.TryPlaySound(kShort);
    world.Run(10);
    audio.TryPlaySound(kShort);
    ASSERT_EQ(audio.m_SoundsPlayedOnChannel[0], kShort);
    ASSERT_EQ(audio.m_SoundsPlayedOnChannel[1], kShort);
    EXPECT_TRUE(audio.IsSoundPlaying(kShort));
    audio.StopSound(kShort, false);
    EXPECT_FALSE(Channel(audio, 1).isPlaying());
    EXPECT_EQ(audio.m_SoundsPlayedOnChannel[1], eSound::COUNT);
}

TEST_F(AudioManagerTest, WithSoundOffNothingPlaysButTheRecordStays) {
    auto& audio = Make();
    audio.ToggleSoundsGlobal(false);
    audio.TryPlaySound(kLong);
    EXPECT_FALSE(audio.IsSoundPlaying(kLong));
    // The request still takes a channel and is noted there, although nothing is heard.
    EXPECT_EQ(audio.m_SoundsPlayedOnChannel[0], kLong);
}

TEST_F(AudioManagerTest, SwitchingSoundOffStopsChannelsAmbienceAndInGameSounds) {
    auto& audio = Make();
    auto& stadium = engine::GameObject::Create("Stadium");
    // Inactive until the clip and flags are set, as the component acts on the source when it
    // wakes. With playOnAwake off, the playing seen below can only come from cIngameSound.
    stadium.SetActive(false);
    auto& own = stadium.AddComponent<engine::AudioSource>();
    own.clip = engine::Resources::LoadAudioClip("Audio/loop");
    own.loop = true;
    own.playOnAwake = false;
    stadium.AddComponent<cIngameSound>();
    stadium.SetActive(true);
    EXPECT_TRUE(own.isPlaying()) << "auto-play with sound on";
    audio.ChangeAmbient(eAmbient::CROWD_CHEER, 0.5f, cAudioManager::eAmbientTransitionType::FADE_IN_OUT);
    // Gives the ambience time to load its clip and start playing, so that there is something to
    // stop.
    world.Run(3);
    audio.TryPlaySound(kLong);

    audio.ToggleSoundsGlobal(false);
    EXPECT_FALSE(Channel(audio, 0).isPlaying());
    EXPECT_EQ(audio.m_SoundsPlayedOnChannel[0], eSound::COUNT);
    EXPECT_FALSE(Ambient(audio, 0).isPlaying());
    EXPECT_FALSE(own.isPlaying());
    EXPECT_FALSE(audio.IsAudioEnabled());

    // The looping ambience and in-game sound come back by themselves. The one-shot's channel
    // record was cleared, so nothing remains of it to resume.
    audio.ToggleSoundsGlobal(true);
    EXPECT_TRUE(Ambient(audio, 0).isPlaying());
    EXPECT_TRUE(own.isPlaying());
}

TEST_F(AudioManagerTest, PausingTheGameSoundsSparesTheInterfaceAndResumesExactlyWhatItPaused) {
    auto& audio = Make();
    audio.TryPlaySound(kLong);
    audio.TryPlaySound(kClick);
    audio.PauseIngameSounds(true);
    EXPECT_FALSE(Channel(audio, 0).isPlaying());
    EXPECT_TRUE(Channel(audio, 1).isPlaying());
    // A request made during the pause must not disturb the paused sound on channel 0, which is
    // expected to play on afterwards.
    audio.TryPlaySound(kLong);
    audio.PauseIngameSounds(false);
    EXPECT_TRUE(Channel(audio, 0).isPlaying());
    EXPECT_FALSE(audio.m_ChannelAudioPaused[0]);
}

// The hold is the listener's static pause flag, shared by all sources; the second event has to
// release it, or later tests would start paused.
TEST_F(AudioManagerTest, AnAdvertWithSoundHoldsAllGameAudio) {
    Make();
    AdFrameworkManager::AdvertsHaveAudio.Raise(true);
    EXPECT_TRUE(engine::AudioListener::pause);
    AdFrameworkManager::AdvertsHaveAudio.Raise(false);
    EXPECT_FALSE(engine::AudioListener::pause);
}

// The last row replaces the first entirely. The first row's loop flag and its 0.5 second delay
// must be erased along with its path, or they would cling to the second clip. The "1" in the
// message is the row's index, counted from 0.
TEST_F(AudioManagerTest, ASoundListedTwiceIsReportedAndTheLastRowWins) {
    auto& object = engine::GameObject::Create("AudioManager");
    object.SetActive(false);
    auto& audio = object.AddComponent<cAudioManager>();
    audio.m_SoundsList = {{"first", kLong, "Audio/long", true, 0.5f}, {"second", kLong, "Audio/short"}};
    testing_support::LogCapture log;
    object.SetActive(true);
    EXPECT_TRUE(log.Contains("Duplication Sound at: 1 called: second"));
    EXPECT_TRUE(log.Contains("Existing Path: Audio/long"));
    EXPECT_EQ(audio.m_SoundsPath[kLong], "Audio/short");
    EXPECT_FALSE(audio.m_SoundIsLooped.contains(kLong));
    EXPECT_FALSE(audio.m_SoundIsDelayed.contains(kLong));
    EXPECT_FALSE(audio.m_SoundsLoaded[kLong].m_bLoop);
}

// The delay of 0.5 seconds is 30 frames. After 20 of them the source already counts as playing,
// but its position is still 0 and about 0.17 seconds of delay remain. No frame runs before the
// request: waking the manager is enough to load its sounds.
TEST_F(AudioManagerTest, ADefaultDelayAppliesWhenNoneIsGiven) {
    auto& object = engine::GameObject::Create("AudioManager");
    object.SetActive(false);
    auto& audio = object.AddComponent<cAudioManager>();
    audio.m_SoundsList = {{"late", kShort, "Audio/short", false, 0.5f}};
    object.SetActive(true);
    audio.TryPlaySound(kShort);
    world.Run(20);
    EXPECT_TRUE(Channel(audio, 0).isPlaying());
    EXPECT_EQ(Channel(audio, 0).time(), 0.f);
    EXPECT_GT(Channel(audio, 0).delayRemaining(), 0.f);
}

// Music ------------------------------------------------------------------------------------------

TEST_F(AudioManagerTest, MusicFadesInFromSilenceAndAskingAgainChangesNothing) {
    // The track's own volume is 0.8 and the fade lasts 0.5 seconds, or 30 frames: after 15 the
    // volume is 0.4, and one frame past the end it is exactly 0.8.
    auto& audio = Make();
    audio.PlayMusic(eMusic::MAIN_MENU, 0.5f);
    EXPECT_TRUE(Music(audio, 0).isPlaying());
    EXPECT_EQ(Music(audio, 0).volume, 0.f);
    world.Run(15);
    EXPECT_NEAR(Music(audio, 0).volume, 0.4f, 1e-3);
    world.Run(16);
    EXPECT_FLOAT_EQ(Music(audio, 0).volume, 0.8f);
    EXPECT_EQ(audio.m_MusicSwitchState, cAudioManager::eMusicSwitchState::DONE);

    const float at = Music(audio, 0).time();
    audio.PlayMusic(eMusic::MAIN_MENU, 0.5f);
    // An unchanged position shows that the second request did not restart the track.
    EXPECT_EQ(Music(audio, 0).time(), at);
}

TEST_F(AudioManagerTest, SwitchingMusicOffAndOnRestartsItWithAFadeIn) {
    auto& audio = Make();
    audio.PlayMusic(eMusic::MAIN_MENU);
    world.Run(40);
    audio.ToggleMusicGlobal(false);
    EXPECT_FALSE(Music(audio, 0).isPlaying());
    EXPECT_FALSE(audio.IsMusicEnabled());
    // The manager remembers the track while music is off and starts it again from silence, not at
    // the volume it had.
    audio.ToggleMusicGlobal(true);
    EXPECT_TRUE(Music(audio, 0).isPlaying());
    EXPECT_EQ(Music(audio, 0).volume, 0.f);
    EXPECT_EQ(audio.m_MusicSwitchState, cAudioManager::eMusicSwitchState::FADE_IN);
}

TEST_F(AudioManagerTest, SwitchingMusicOnBeforeAnyWasAskedForIsHarmless) {
    auto& audio = Make();
    audio.ToggleMusicGlobal(false);
    // No track is remembered here, so the switch only sets the flag and has nothing to restart.
    audio.ToggleMusicGlobal(true);
    EXPECT_FALSE(Music(audio, 0).isPlaying());
    EXPECT_TRUE(audio.IsMusicEnabled());
}

TEST_F(AudioManagerTest, StoppingMusicFadesItOutAndAPlayDuringTheFadeCrossesToTheOtherSource) {
    auto& audio = Make();
    // A fade time of 0 puts the track at its full volume at once.
    audio.PlayMusic(eMusic::MAIN_MENU, 0);
    EXPECT_FLOAT_EQ(Music(audio, 0).volume, 0.8f);
    audio.StopMusic(1.f);
    // Half of the one-second fade: 0.8 has fallen to 0.4.
    world.Run(30);
    EXPECT_NEAR(Music(audio, 0).volume, 0.4f, 1e-3);

    audio.PlayMusic(eMusic::MAIN_MENU, 0.5f);
    // The source that is fading out is not turned round. It finishes first, then source 1 becomes
    // the current one and fades in, which is why two runs of 31 frames follow, one for each 0.5
    // second half.
    EXPECT_EQ(audio.m_MusicSwitchState, cAudioManager::eMusicSwitchState::FADE_OUT_THEN_IN);
    world.Run(31);
    EXPECT_FALSE(Music(audio, 0).isPlaying());
    EXPECT_EQ(audio.m_CurrentMusicSource, 1);
    EXPECT_TRUE(Music(audio, 1).isPlaying());
    world.Run(31);
    EXPECT_FLOAT_EQ(Music(audio, 1).volume, 0.8f);

    audio.StopMusic(0.5f);
    world.Run(31);
    EXPECT_FALSE(Music(audio, 1).isPlaying());
}

TEST_F(AudioManagerTest, QueuedMusicPlaysOnceNothingElseDoes) {
    auto& audio = Make();
    audio.QueueMusic(eMusic::MAIN_MENU, 0.f, std::nullopt);
    // With nothing playing, the queue is served within two frames, and the fade time of 0 gives
    // full volume straight away.
    world.Run(2);
    EXPECT_TRUE(audio.m_MusicQueue.empty());
    EXPECT_TRUE(Music(audio, 0).isPlaying());
    EXPECT_FLOAT_EQ(Music(audio, 0).volume, 0.8f);
}

// Ambience ---------------------------------------------------------------------------------------

TEST_F(AudioManagerTest, TheCrowdLoadsThenFadesInAndAskingAgainChangesNothing) {
    auto& audio = Make();
    audio.ChangeAmbient(eAmbient::CROWD_CHEER, 0.5f, cAudioManager::eAmbientTransitionType::FADE_IN_OUT);
    // The request only marks the clip for loading. Loading and starting happen in the following
    // frames, so the fade is counted from there: 30 frames up to the row's volume of 0.6.
    EXPECT_EQ(audio.m_AmbientSwitchState, cAudioManager::eAmbientSwitchState::RELOAD);
    world.Run(2);
    EXPECT_EQ(audio.m_AmbientSwitchState, cAudioManager::eAmbientSwitchState::FADE_IN);
    EXPECT_TRUE(Ambient(audio, 0).isPlaying());
    world.Run(31);
    EXPECT_EQ(audio.m_AmbientSwitchState, cAudioManager::eAmbientSwitchState::DONE);
    EXPECT_FLOAT_EQ(Ambient(audio, 0).volume, 0.6f);

    audio.ChangeAmbient(eAmbient::CROWD_CHEER, 0.5f, cAudioManager::eAmbientTransitionType::FADE_IN_OUT);
    EXPECT_EQ(audio.m_AmbientSwitchState, cAudioManager::eAmbientSwitchState::DONE);
}

TEST_F(AudioManagerTest, StoppingTheCrowdFadesItOutAndReleasesItsClip) {
    auto& audio = Make();
    audio.ChangeAmbient(eAmbient::CROWD_CHEER, 0.5f, cAudioManager::eAmbientTransitionType::FADE_IN_OUT);
    // Enough for the load and the whole 30-frame fade in, so the fade out starts from 0.6 and is
    // at 0.3 after 15 frames.
    world.Run(40);
    audio.StopAmbient(0.5f);
    world.Run(15);
    EXPECT_NEAR(Ambient(audio, 0).volume, 0.3f, 1e-3);
    world.Run(16);
    EXPECT_FALSE(Ambient(audio, 0).isPlaying());
    EXPECT_EQ(Ambient(audio, 0).clip, nullptr);
    // The source is stopped and its clip released one step before the state becomes DONE, hence
    // the extra frame.
    world.Run(1);
    EXPECT_EQ(audio.m_AmbientSwitchState, cAudioManager::eAmbientSwitchState::DONE);
}

TEST_F(AudioManagerTest, AmbienceStepsWaitWhileTheGameSoundsArePaused) {
    auto& audio = Make();
    audio.ChangeAmbient(eAmbient::CROWD_CHEER, 0.5f, cAudioManager::eAmbientTransitionType::FADE_IN_OUT);
    // Stops part of the way through the fade in, so a volume that still moved during the pause
    // would show.
    world.Run(5);
    audio.PauseIngameSounds(true);
    const float volume = Ambient(audio, 0).volume;
    world.Run(20);
    EXPECT_EQ(Ambient(audio, 0).volume, volume);
    EXPECT_FALSE(Ambient(audio, 0).isPlaying());
}

// Settings ---------------------------------------------------------------------------------------

TEST_F(AudioManagerTest, ThePlayersSettingsSwitchMusicAndSoundAtStart) {
    engine::Files::SetPersistentDataPath(dir.path());
    // Closes any preferences opened by earlier tests under another path; the second call, at the
    // end, lets go of them before the directory is removed.
    engine::PlayerPrefs::Close();
    Kelvane::Base::Runtime::KelvaneMain::SetUniqueGameIDFor("com.example.runningback");
    Varnel::SaveData::AddSaveDataComponents(engine::GameObject::Create("SaveDataManager"));
    world.Step(kFrame);
    auto& settings = Main::SaveDataComponentPlayer->GetSaveData();
    // Has to be stored before Make, since the manager reads it at its start. Despite its name,
    // this setting turns off the music alone: sounds stay enabled.
    settings.SetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO, true);
    auto& audio = Make();
    EXPECT_FALSE(audio.IsMusicEnabled());
    EXPECT_TRUE(audio.IsAudioEnabled());
    engine::PlayerPrefs::Close();
}

}  // namespace
