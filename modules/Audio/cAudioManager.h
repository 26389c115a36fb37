// The one component through which the game makes sound. Sound effects and voice lines play by id on
// a fixed set of channels taken in turn; one music track plays on two alternating sources with
// fades; one crowd ambience plays on two sources with a fade or a cross-fade. It follows the
// player's music and sound settings and falls silent while an advert with sound is showing.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Helpers/EnumList.h"
#include "modules/Audio/cAudioManager_Sounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class ResourceRequest;
}  // namespace engine

class cIngameSound;

class cAudioManager : public engine::Component {
public:
    // The ids and, through SoundName, their names come from the one list in cAudioManager_Sounds.h.
    enum class eSound : std::int32_t {
        NOT_SET = -1,
        CAUDIOMANAGER_SOUNDS(RB_ENUM_LIST_ENTRY) COUNT,
    };
    enum class eMusic : std::int32_t { NOT_SET = -1, MAIN_MENU = 0, COUNT = 1 };
    enum class eAmbient : std::int32_t { NOT_SET = -1, CROWD_CHEER = 0, COUNT = 1 };
    enum class eAmbientTransitionType : std::int32_t { FADE_IN_OUT = 0, CROSS_FADE = 1 };
    enum class eAmbientSwitchState : std::int32_t { FADE_OUT = 0, RELOAD = 1, FADE_IN = 2, CROSS_FADE = 3, DONE = 4 };
    enum class eMusicSwitchState : std::int32_t { FADE_OUT_THEN_IN = 0, FADE_IN = 1, FADE_OUT = 2, DONE = 3 };

    // One row of the sound table; rows whose sound is NOT_SET are skipped.
    struct cSoundClipInfo {
        std::string name;
        eSound sound = eSound::NOT_SET;
        std::string filePath;
        bool looped = false;
        // Default start delay in seconds, when above 0.
        float delay = 0;
        // Not paused with the game's sounds.
        bool UISound = false;
        float volume = 1;
    };
    struct cMusicClipInfo {
        std::string name;
        eMusic music = eMusic::NOT_SET;
        std::string filePath;
        bool looped = false;
        float volume = 1;
    };
    struct cAmbientClipInfo {
        std::string name;
        eAmbient ambient = eAmbient::NOT_SET;
        std::string filePath;
        float volume = 1;
    };
    struct cSoundData {
        eSound m_Type = eSound::NOT_SET;
        bool m_bLoop = false;
        std::shared_ptr<engine::AudioClip> m_AudioClip;
        float delay = 0;
        float volume = 1;
    };
    struct sQueue {
        eMusic m_Music = eMusic::NOT_SET;
        bool m_bOverrideFade = false;
        float m_fFadeTime = 0;
        // Play once the current music has run this many seconds.
        std::optional<float> m_fFadeAfter;
    };

    // The enumerator's name ("SFX_GO"); "COUNT" for ids outside the table.
    static const char* SoundName(eSound sound);

    int ExecutionOrder() const override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Sounds.
    void TryPlaySound(eSound sound, std::optional<float> delay = std::nullopt, bool allowDuplicates = true,
                      bool bypassReverb = true, float fPitch = 1);
    // Plays the clip on the next channel (a looping channel that still plays is passed over).
    void PlaySound(const std::shared_ptr<engine::AudioClip>& soundToPlay, eSound sound, bool bLoop,
                   std::optional<float> delay, float fVolume, bool bBypassReverb, float fPitch);
    // Stops the channel that plays the sound, at once or fading out at 3 volume units per second.
    void StopSound(eSound sound, bool bFadeOut);
    void StopAllSounds();
    bool IsSoundPlaying(eSound sound) const;
    bool IsAudioEnabled() const { return m_bSoundEnabled; }
    bool IsMusicEnabled() const { return m_bMusicEnabled; }

    // Music.
    void PlayMusic(eMusic music, float fFadeTime);
    // Fades when the editor settings ask for it.
    void PlayMusic(eMusic music);
    void StopMusic(float fFadeOutTime, bool clearQueue = false);
    void StopMusic();
    void QueueMusic(eMusic music, std::optional<float> fFadeAfter);
    void QueueMusic(eMusic music, float fFadeTime, std::optional<float> fFadeAfter);
    void ClearQueue() { m_MusicQueue.clear(); }
    void ToggleMusicGlobal(bool bEnabled);

    // Ambience.
    void ChangeAmbient(eAmbient newAmbient, float fFadeTime, eAmbientTransitionType transitionType);
    void StopAmbient(float fFadeOutTime);

    // Settings, adverts, in-game sounds.
    void ToggleSoundsGlobal(bool bEnabled);
    // While an advert plays sound, all game audio is held.
    void AdvertsHaveAudio(bool bHaveAudio);
    void RegisterInGameSound(cIngameSound& sound);
    void PauseIngameSounds(bool bPaused);

    // Editor-set.
    bool m_AutoAttachToAudioListener = true;
    std::int32_t m_AudioChannels = 32;
    bool m_MusicShouldFadeInOut = true;
    float m_MusicFadeTime = 0.5f;
    std::vector<cSoundClipInfo> m_SoundsList;
    std::vector<cMusicClipInfo> m_MusicList;
    std::vector<cAmbientClipInfo> m_AmbientList;

    // Run time.
    std::map<eSound, cSoundData> m_SoundsLoaded;
    std::map<eSound, bool> m_SoundIsLooped;
    std::map<eSound, bool> m_SoundIsUsedInUI;
    std::map<eSound, float> m_SoundIsDelayed;
    std::map<eSound, float> m_SoundVolume;
    std::map<eSound, std::string> m_SoundsPath;
    std::map<eMusic, cMusicClipInfo> m_MusicClipInfo;
    std::map<eAmbient, cAmbientClipInfo> m_AmbientClipInfo;
    std::vector<engine::Ref<engine::AudioSource>> m_Channels;
    std::vector<eSound> m_SoundsPlayedOnChannel;
    std::vector<bool> m_ChannelAudioPaused;
    std::int32_t m_NextFreeChannel = 0;
    std::vector<std::int32_t> m_SoundsToFadeOut;
    std::array<engine::Ref<engine::AudioSource>, 2> m_MusicSource;
    std::int32_t m_CurrentMusicSource = 0;
    std::array<std::shared_ptr<engine::AudioClip>, 1> m_Musiclips;
    eMusic m_CurrentMusic = eMusic::NOT_SET;
    eMusicSwitchState m_MusicSwitchState = eMusicSwitchState::DONE;
    float m_fCurrentMusicFadeTime = 0;
    float m_fMusicFadeTimer = 0;
    float m_fMusicFadeStartVolume = 0;
    float m_fMusicFadeEndVolume = 0;
    std::vector<sQueue> m_MusicQueue;
    std::array<engine::Ref<engine::AudioSource>, 2> m_Ambient;
    std::int32_t m_nActiveAmbient = 0;
    // Points into m_AmbientClipInfo, which never changes after creation.
    const cAmbientClipInfo* m_CurrentAmbient = nullptr;
    std::shared_ptr<engine::ResourceRequest> m_AmbientRequest;
    eAmbientSwitchState m_AmbientSwitchState = eAmbientSwitchState::DONE;
    float m_fCurrentAmbientFadeTime = 0;
    float m_fAmbientFadeTimer = 0;
    float m_fAmbientStartVolume = 0;
    bool m_bMusicEnabled = true;
    bool m_bSoundEnabled = true;
    bool m_bSoundsPaused = false;
    std::vector<engine::Ref<cIngameSound>> m_IngameSounds;

private:
    void IndexTables();
    void CreateSources();
    void LoadClips();
    // The channel that plays the sound, else the first one recorded with it; -1 for none.
    int ChannelOf(eSound sound) const;
    void ClearChannel(int channel);
    void StepAmbient(float dt);
    void StepMusic(float dt);
    void StepSoundFades(float dt);
    void StepMusicQueue();
    // The clip of a music id; null for music without one.
    std::shared_ptr<engine::AudioClip> MusicClip(eMusic music) const;
    engine::AudioSource& CurrentMusicSource() const { return *m_MusicSource[m_CurrentMusicSource]; }

    engine::Subscription m_AdvertsHaveAudio;
};
