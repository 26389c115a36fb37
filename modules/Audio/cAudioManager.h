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
    enum class eSound : std::int32_t {
        NOT_SET = -1,
        BUTTON_PRESS = 0,
        VO_GRIMHOLT_GRIMHOLTDOUBLE_01 = 1,
        VO_GRIMHOLT_GRIMHOLT_01 = 2,
        VO_GRIMHOLT_GOINGTODAHOUSE_01 = 3,
        VO_GRIMHOLT_TIMETOGOGRIMHOLT_01 = 4,
        VO_GRIMHOLT_GRIMHOLT_02 = 5,
        VO_GRIMHOLT_ALLTHEWAYTOTHEHOUSE_01 = 6,
        VO_GRIMHOLT_ITSYOURBOY_01 = 7,
        VO_GRIMHOLT_OHYOUGONEATTHIS_01 = 8,
        VO_POSITIVE_WHOYODADDY_01 = 9,
        VO_POSITIVE_SLAM_01 = 10,
        VO_POSITIVE_THATSMETHATSME_01 = 11,
        VO_POSITIVE_SEEYOULATERBABY_01 = 12,
        VO_POSITIVE_YOULOOKINATHIM_01 = 13,
        VO_POSITIVE_YOULOOKINATHIM_02 = 14,
        VO_POSITIVE_STILLGOTIT_01 = 15,
        VO_POSITIVE_WEGOTTHIS_01 = 16,
        VO_POSITIVE_ALLDAYBABY_01 = 17,
        VO_POSITIVE_ALLDAYBABY_02 = 18,
        VO_POSITIVE_OH360_01 = 19,
        VO_POSITIVE_YOYOYO_01 = 20,
        VO_POSITIVE_LOOKINGATHIM_01 = 21,
        VO_POSITIVE_THATSMETHATSME_02 = 22,
        VO_POSITIVE_CHECKITOUT_01 = 23,
        VO_POSITIVE_RUNNINGTHROUGHYOFACE_01 = 24,
        VO_POSITIVE_GETOUTTAHERE_01 = 25,
        VO_POSITIVE_GETOUTTAHERE_02 = 26,
        VO_POSITIVE_KINKS_01 = 27,
        VO_POSITIVE_EATIT_01 = 28,
        VO_POSITIVE_STILLGOTIT_02 = 29,
        VO_POSITIVE_THATSME_01 = 30,
        VO_POSITIVE_CANTTOUCHTHIS_01 = 31,
        VO_POSITIVE_GOTHIM_01 = 32,
        VO_POSITIVE_IGOTHIMCOACH_01 = 33,
        VO_POSITIVE_BOOYAH_01 = 34,
        VO_POSITIVE_LATERBABY_01 = 35,
        VO_POSITIVE_IMFOCUSED_01 = 36,
        VO_POSITIVE_JUSTBRINGIT_01 = 37,
        VO_POSITIVE_JUSTBRINGIT_02 = 38,
        VO_POSITIVE_ALLDAYWEEAT_01 = 39,
        VO_POSITIVE_EATIT_02 = 40,
        VO_POSITIVE_WHOTHEMAN_01 = 41,
        VO_POSITIVE_CHECKIT_01 = 42,
        VO_POSITIVE_CHECKTHISOUT_01 = 43,
        VO_POSITIVE_YOUKNOWIMCOMINGTHROUGH_01 = 44,
        VO_POSITIVE_ISTILLGOTIT_01 = 45,
        VO_POSITIVE_LATERBABY_02 = 46,
        VO_POSITIVE_YEWLAWD_01 = 47,
        VO_POSITIVE_OHHEGONFEELTHAT_01 = 48,
        VO_POSITIVE_AREYOULOOKINGATME_01 = 49,
        VO_POSITIVE_YOULOOKINGATHIM_01 = 50,
        VO_POSITIVE_WHATYOULOOKINATHIM_01 = 51,
        VO_POSITIVE_CHECKIT_02 = 52,
        VO_POSITIVE_CHECKTHISOUTMAN_01 = 53,
        VO_POSITIVE_HEOWNWANTIT_01 = 54,
        VO_POSITIVE_HEOWNWANTIT_02 = 55,
        VO_POSITIVE_HEOWNWANTTHESEPROBLEMS_01 = 56,
        VO_POSITIVE_WHOYODADDY_02 = 57,
        VO_POSITIVE_ALLOVERTHEPLACE_01 = 58,
        VO_POSITIVE_BOOYAH_02 = 59,
        VO_POSITIVE_CANTTOUCHTHIS_02 = 60,
        VO_POSITIVE_WHOSTHEMANWHOSTHEMAN_01 = 61,
        VO_POSITIVE_IMFOCUSEDBRA_01 = 62,
        VO_POSITIVE_BRINGIT_01 = 63,
        VO_POSITIVE_NOTHISTIME_01 = 64,
        VO_LEVELSTART_ITSGAMETIME_01 = 65,
        VO_LEVELSTART_YOUKNOWWHATIMHEREFOR_01 = 66,
        VO_LEVELSTART_WHOINDAHOUSE_01 = 67,
        VO_TITLE_DORVANKESHGRIMHOLT_01 = 68,
        VO_TITLE_TESSILGRIMHOLT_01 = 69,
        VO_TITLE_ITSTESSILTIME_01 = 70,
        VO_TITLE_TESSILGRIMHOLT_02 = 71,
        VO_DEATH_GOTTASTAYFOCUSED_01 = 72,
        VO_DEATH_COMEONMAN_01 = 73,
        VO_DEATH_COMEON_01 = 74,
        VO_DEATH_WHATTHEHELL_01 = 75,
        VO_DEATH_WHATTHE_01 = 76,
        VO_DEATH_WHATTHEFEEZY_01 = 77,
        VO_DEATH_WOW_01 = 78,
        VO_DEATH_WOW_02 = 79,
        VO_DEATH_AHHELLNO_01 = 80,
        VO_DEATH_COMEON_02 = 81,
        VO_DEATH_COMEONNOW_01 = 82,
        VO_DEATH_NOUHUH_01 = 83,
        VO_DEATH_NOUHUH_02 = 84,
        VO_DEATH_NOWAY_01 = 85,
        VO_DEATH_NOHOW_01 = 86,
        VO_DEATH_STOPIT_01 = 87,
        VO_DEATH_OUTTAHERE_01 = 88,
        VO_DEATH_OHIFELTIT_01 = 89,
        VO_DEATH_GETOUTMYFACE_01 = 90,
        VO_DEATH_COMEONNOW_02 = 91,
        VO_DEATH_OHHELLNO_01 = 92,
        VO_DEATH_NONONO_01 = 93,
        VO_DEATH_NO_01 = 94,
        VO_DEATH_NOWAY_02 = 95,
        VO_DEATH_NOTTHISTIME_01 = 96,
        VO_HIGHSCORE_IMFOCUSEDMAN_01 = 97,
        VO_HIGHSCORE_TOUCHDOWN_01 = 98,
        VO_HIGHSCORE_ITSGOOD_01 = 99,
        VO_HIGHSCORE_REDZONE_01 = 100,
        VO_HIGHSCORE_ISWEINTHERED_01 = 101,
        VO_HIGHSCORE_ITSREDTIME_01 = 102,
        VO_NEGATIVE_COMEONEMAN_01 = 103,
        VO_NEGATIVE_COMEON_01 = 104,
        VO_GRUNT_GRUNT_01 = 105,
        VO_GRUNT_GRUNT_05 = 106,
        VO_GRUNT_GRUNT_07 = 107,
        VO_GRUNT_GRUNT_11 = 108,
        VO_GRUNT_OOF_01 = 109,
        VO_GRUNT_OOF_03 = 110,
        VO_GRUNT_OOF_06 = 111,
        VO_GRUNT_OOF_10 = 112,
        VO_GRUNT_OOF_13 = 113,
        SFX_SWITCHLANE_01 = 114,
        SFX_SWITCHLANE_02 = 115,
        SFX_SPIN_01 = 116,
        SFX_SPIN_02 = 117,
        SFX_TACKLE_01 = 118,
        SFX_TACKLE_02 = 119,
        SFX_TACKLE_03 = 120,
        SFX_TACKLE_04 = 121,
        SFX_GEM_COLLECT = 122,
        SFX_STAR_COLLECT = 123,
        SFX_RESURRECTION = 124,
        SFX_ONFIRE_LOOP = 125,
        SFX_ONFIREDEPLETING_LOOP = 126,
        SFX_ONFIRE_END = 127,
        SFX_KNOCKOUT = 128,
        SFX_PLAYERRUNNING_GRASS = 129,
        SFX_PLAYERRUNNING_HARD = 130,
        SFX_STARTGAME = 131,
        SFX_SCORETICKING = 132,
        SFX_FREEGIFT_OPEN = 133,
        SFX_FREEGIFT_REVEAL = 134,
        SFX_CHARACTER_REVEAL = 135,
        SFX_PREMIUMGATCHA_ARM = 136,
        SFX_PREMIUMGATCHA_DISPENSE = 137,
        SFX_DUPLICATECHARACTER = 138,
        SFX_FREEGIFT_APPEAR = 139,
        SFX_SETUNLOCKED = 140,
        SFX_PURCHASE = 141,
        SFX_STARS_LOOP = 142,
        SFX_STARS_END = 143,
        SFX_GEMSTOTAL = 144,
        SFX_LOCKERSHUFFLE_01 = 145,
        SFX_LOCKERSHUFFLE_02 = 146,
        SFX_LOCKERSHUFFLE_03 = 147,
        SFX_LOCKERSHUFFLE_04 = 148,
        SFX_LOCKERSHUFFLE_05 = 149,
        SFX_LAND = 150,
        SFX_RESULTS_STING = 151,
        SFX_GO = 152,
        SFX_HIGHSCORE = 153,
        VO_GRUNT_GRUNT_01_SMASH = 154,
        VO_GRUNT_GRUNT_05_SMASH = 155,
        VO_GRUNT_GRUNT_07_SMASH = 156,
        VO_GRUNT_GRUNT_11_SMASH = 157,
        VO_GRUNT_OOF_01_SMASH = 158,
        VO_GRUNT_OOF_03_SMASH = 159,
        VO_GRUNT_OOF_06_SMASH = 160,
        VO_GRUNT_OOF_10_SMASH = 161,
        VO_GRUNT_OOF_13_SMASH = 162,
        SFX_CHALLENGEMETER_FILL = 163,
        SFX_CHALLENGEMETER_END = 164,
        SFX_CHARACTERWHEEL = 165,
        SFX_CHARGER = 166,
        COUNT = 167,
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
