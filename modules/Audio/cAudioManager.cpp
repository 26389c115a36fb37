#include "modules/Audio/cAudioManager.h"

#include <algorithm>

#include "framework/Runtime/Main.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/Audio/cIngameSound.h"
#include "modules/ExecutionOrder.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace {

constexpr const char* kSoundNames[] = {
    "BUTTON_PRESS",
    "VO_GRIMHOLT_GRIMHOLTDOUBLE_01",
    "VO_GRIMHOLT_GRIMHOLT_01",
    "VO_GRIMHOLT_GOINGTODAHOUSE_01",
    "VO_GRIMHOLT_TIMETOGOGRIMHOLT_01",
    "VO_GRIMHOLT_GRIMHOLT_02",
    "VO_GRIMHOLT_ALLTHEWAYTOTHEHOUSE_01",
    "VO_GRIMHOLT_ITSYOURBOY_01",
    "VO_GRIMHOLT_OHYOUGONEATTHIS_01",
    "VO_POSITIVE_WHOYODADDY_01",
    "VO_POSITIVE_SLAM_01",
    "VO_POSITIVE_THATSMETHATSME_01",
    "VO_POSITIVE_SEEYOULATERBABY_01",
    "VO_POSITIVE_YOULOOKINATHIM_01",
    "VO_POSITIVE_YOULOOKINATHIM_02",
    "VO_POSITIVE_STILLGOTIT_01",
    "VO_POSITIVE_WEGOTTHIS_01",
    "VO_POSITIVE_ALLDAYBABY_01",
    "VO_POSITIVE_ALLDAYBABY_02",
    "VO_POSITIVE_OH360_01",
    "VO_POSITIVE_YOYOYO_01",
    "VO_POSITIVE_LOOKINGATHIM_01",
    "VO_POSITIVE_THATSMETHATSME_02",
    "VO_POSITIVE_CHECKITOUT_01",
    "VO_POSITIVE_RUNNINGTHROUGHYOFACE_01",
    "VO_POSITIVE_GETOUTTAHERE_01",
    "VO_POSITIVE_GETOUTTAHERE_02",
    "VO_POSITIVE_KINKS_01",
    "VO_POSITIVE_EATIT_01",
    "VO_POSITIVE_STILLGOTIT_02",
    "VO_POSITIVE_THATSME_01",
    "VO_POSITIVE_CANTTOUCHTHIS_01",
    "VO_POSITIVE_GOTHIM_01",
    "VO_POSITIVE_IGOTHIMCOACH_01",
    "VO_POSITIVE_BOOYAH_01",
    "VO_POSITIVE_LATERBABY_01",
    "VO_POSITIVE_IMFOCUSED_01",
    "VO_POSITIVE_JUSTBRINGIT_01",
    "VO_POSITIVE_JUSTBRINGIT_02",
    "VO_POSITIVE_ALLDAYWEEAT_01",
    "VO_POSITIVE_EATIT_02",
    "VO_POSITIVE_WHOTHEMAN_01",
    "VO_POSITIVE_CHECKIT_01",
    "VO_POSITIVE_CHECKTHISOUT_01",
    "VO_POSITIVE_YOUKNOWIMCOMINGTHROUGH_01",
    "VO_POSITIVE_ISTILLGOTIT_01",
    "VO_POSITIVE_LATERBABY_02",
    "VO_POSITIVE_YEWLAWD_01",
    "VO_POSITIVE_OHHEGONFEELTHAT_01",
    "VO_POSITIVE_AREYOULOOKINGATME_01",
    "VO_POSITIVE_YOULOOKINGATHIM_01",
    "VO_POSITIVE_WHATYOULOOKINATHIM_01",
    "VO_POSITIVE_CHECKIT_02",
    "VO_POSITIVE_CHECKTHISOUTMAN_01",
    "VO_POSITIVE_HEOWNWANTIT_01",
    "VO_POSITIVE_HEOWNWANTIT_02",
    "VO_POSITIVE_HEOWNWANTTHESEPROBLEMS_01",
    "VO_POSITIVE_WHOYODADDY_02",
    "VO_POSITIVE_ALLOVERTHEPLACE_01",
    "VO_POSITIVE_BOOYAH_02",
    "VO_POSITIVE_CANTTOUCHTHIS_02",
    "VO_POSITIVE_WHOSTHEMANWHOSTHEMAN_01",
    "VO_POSITIVE_IMFOCUSEDBRA_01",
    "VO_POSITIVE_BRINGIT_01",
    "VO_POSITIVE_NOTHISTIME_01",
    "VO_LEVELSTART_ITSGAMETIME_01",
    "VO_LEVELSTART_YOUKNOWWHATIMHEREFOR_01",
    "VO_LEVELSTART_WHOINDAHOUSE_01",
    "VO_TITLE_DORVANKESHGRIMHOLT_01",
    "VO_TITLE_TESSILGRIMHOLT_01",
    "VO_TITLE_ITSTESSILTIME_01",
    "VO_TITLE_TESSILGRIMHOLT_02",
    "VO_DEATH_GOTTASTAYFOCUSED_01",
    "VO_DEATH_COMEONMAN_01",
    "VO_DEATH_COMEON_01",
    "VO_DEATH_WHATTHEHELL_01",
    "VO_DEATH_WHATTHE_01",
    "VO_DEATH_WHATTHEFEEZY_01",
    "VO_DEATH_WOW_01",
    "VO_DEATH_WOW_02",
    "VO_DEATH_AHHELLNO_01",
    "VO_DEATH_COMEON_02",
    "VO_DEATH_COMEONNOW_01",
    "VO_DEATH_NOUHUH_01",
    "VO_DEATH_NOUHUH_02",
    "VO_DEATH_NOWAY_01",
    "VO_DEATH_NOHOW_01",
    "VO_DEATH_STOPIT_01",
    "VO_DEATH_OUTTAHERE_01",
    "VO_DEATH_OHIFELTIT_01",
    "VO_DEATH_GETOUTMYFACE_01",
    "VO_DEATH_COMEONNOW_02",
    "VO_DEATH_OHHELLNO_01",
    "VO_DEATH_NONONO_01",
    "VO_DEATH_NO_01",
    "VO_DEATH_NOWAY_02",
    "VO_DEATH_NOTTHISTIME_01",
    "VO_HIGHSCORE_IMFOCUSEDMAN_01",
    "VO_HIGHSCORE_TOUCHDOWN_01",
    "VO_HIGHSCORE_ITSGOOD_01",
    "VO_HIGHSCORE_REDZONE_01",
    "VO_HIGHSCORE_ISWEINTHERED_01",
    "VO_HIGHSCORE_ITSREDTIME_01",
    "VO_NEGATIVE_COMEONEMAN_01",
    "VO_NEGATIVE_COMEON_01",
    "VO_GRUNT_GRUNT_01",
    "VO_GRUNT_GRUNT_05",
    "VO_GRUNT_GRUNT_07",
    "VO_GRUNT_GRUNT_11",
    "VO_GRUNT_OOF_01",
    "VO_GRUNT_OOF_03",
    "VO_GRUNT_OOF_06",
    "VO_GRUNT_OOF_10",
    "VO_GRUNT_OOF_13",
    "SFX_SWITCHLANE_01",
    "SFX_SWITCHLANE_02",
    "SFX_SPIN_01",
    "SFX_SPIN_02",
    "SFX_TACKLE_01",
    "SFX_TACKLE_02",
    "SFX_TACKLE_03",
    "SFX_TACKLE_04",
    "SFX_GEM_COLLECT",
    "SFX_STAR_COLLECT",
    "SFX_RESURRECTION",
    "SFX_ONFIRE_LOOP",
    "SFX_ONFIREDEPLETING_LOOP",
    "SFX_ONFIRE_END",
    "SFX_KNOCKOUT",
    "SFX_PLAYERRUNNING_GRASS",
    "SFX_PLAYERRUNNING_HARD",
    "SFX_STARTGAME",
    "SFX_SCORETICKING",
    "SFX_FREEGIFT_OPEN",
    "SFX_FREEGIFT_REVEAL",
    "SFX_CHARACTER_REVEAL",
    "SFX_PREMIUMGATCHA_ARM",
    "SFX_PREMIUMGATCHA_DISPENSE",
    "SFX_DUPLICATECHARACTER",
    "SFX_FREEGIFT_APPEAR",
    "SFX_SETUNLOCKED",
    "SFX_PURCHASE",
    "SFX_STARS_LOOP",
    "SFX_STARS_END",
    "SFX_GEMSTOTAL",
    "SFX_LOCKERSHUFFLE_01",
    "SFX_LOCKERSHUFFLE_02",
    "SFX_LOCKERSHUFFLE_03",
    "SFX_LOCKERSHUFFLE_04",
    "SFX_LOCKERSHUFFLE_05",
    "SFX_LAND",
    "SFX_RESULTS_STING",
    "SFX_GO",
    "SFX_HIGHSCORE",
    "VO_GRUNT_GRUNT_01_SMASH",
    "VO_GRUNT_GRUNT_05_SMASH",
    "VO_GRUNT_GRUNT_07_SMASH",
    "VO_GRUNT_GRUNT_11_SMASH",
    "VO_GRUNT_OOF_01_SMASH",
    "VO_GRUNT_OOF_03_SMASH",
    "VO_GRUNT_OOF_06_SMASH",
    "VO_GRUNT_OOF_10_SMASH",
    "VO_GRUNT_OOF_13_SMASH",
    "SFX_CHALLENGEMETER_FILL",
    "SFX_CHALLENGEMETER_END",
    "SFX_CHARACTERWHEEL",
    "SFX_CHARGER",
};
static_assert(std::size(kSoundNames) == static_cast<std::size_t>(cAudioManager::eSound::COUNT));

// Sound fade-outs lose this much volume per second.
constexpr float kSoundFadeOutPerSecond = 3.f;
// Cross-fades of the ambience move this much volume per second.
constexpr float kAmbientCrossFadePerSecond = 0.5f;

// Progress of a fade after `dt` more seconds; a fade of no length ends at once.
float Advance(float progress, float dt, float duration) {
    return duration <= 0 ? 1.f : std::min(progress + dt / duration, 1.f);
}

}  // namespace

const char* cAudioManager::SoundName(eSound sound) {
    const auto index = static_cast<std::int32_t>(sound);
    if (sound == eSound::NOT_SET) return "NOT_SET";
    if (index < 0 || index >= static_cast<std::int32_t>(eSound::COUNT)) return "COUNT";
    return kSoundNames[index];
}

int cAudioManager::ExecutionOrder() const { return ExecutionOrder::AudioManager; }

void cAudioManager::Awake() {
    Main::AudioManager = this;
    m_AdvertsHaveAudioToken = AdFrameworkManager::AdvertsHaveAudio.Add([this](bool haveAudio) { AdvertsHaveAudio(haveAudio); });
    IndexTables();
    CreateSources();
    LoadClips();
}

void cAudioManager::IndexTables() {
    for (std::size_t i = 0; i < m_SoundsList.size(); ++i) {
        const cSoundClipInfo& entry = m_SoundsList[i];
        if (entry.sound == eSound::NOT_SET) continue;
        // A second row of an id replaces the first one completely, so no id is left half set up.
        if (m_SoundVolume.contains(entry.sound)) {
            engine::Log::Warning("Duplication Sound at: " + std::to_string(i) + " called: " + entry.name, this);
            engine::Log::Warning("Existing Path: " + m_SoundsPath[entry.sound], this);
            m_SoundIsLooped.erase(entry.sound);
            m_SoundIsDelayed.erase(entry.sound);
            m_SoundIsUsedInUI.erase(entry.sound);
        }
        if (entry.looped) m_SoundIsLooped[entry.sound] = true;
        m_SoundVolume[entry.sound] = entry.volume;
        m_SoundsPath[entry.sound] = entry.filePath;
        if (entry.delay > 0) m_SoundIsDelayed[entry.sound] = entry.delay;
        if (entry.UISound) m_SoundIsUsedInUI[entry.sound] = true;
    }
    for (const cMusicClipInfo& entry : m_MusicList) m_MusicClipInfo[entry.music] = entry;
    for (const cAmbientClipInfo& entry : m_AmbientList) m_AmbientClipInfo[entry.ambient] = entry;
}

void cAudioManager::CreateSources() {
    auto child = [this](const std::string& name) -> engine::AudioSource& {
        auto& object = engine::GameObject::Create(name, &transform());
        auto& source = object.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        return source;
    };
    const int channels = std::max(0, m_AudioChannels);
    for (int i = 0; i < channels; ++i) m_Channels.emplace_back(child("Channel_" + std::to_string(i)));
    m_SoundsPlayedOnChannel.assign(static_cast<std::size_t>(channels), eSound::COUNT);
    m_ChannelAudioPaused.assign(static_cast<std::size_t>(channels), false);

    const char* ambientNames[] = {"Ambient_01", "Ambient_02"};
    for (int i = 0; i < 2; ++i) {
        engine::AudioSource& source = child(ambientNames[i]);
        source.loop = true;
        source.bypassReverbZones = false;
        source.ignoreListenerVolume = true;
        m_Ambient[i] = source;
    }
    for (int i = 0; i < 2; ++i) {
        engine::AudioSource& source = child("Music_" + std::to_string(i));
        source.ignoreListenerVolume = true;
        source.bypassReverbZones = true;
        m_MusicSource[i] = source;
    }
}

void cAudioManager::LoadClips() {
    for (int id = 0; id < static_cast<int>(eSound::COUNT); ++id) {
        const auto sound = static_cast<eSound>(id);
        const auto path = m_SoundsPath.find(sound);
        if (path == m_SoundsPath.end()) continue;
        cSoundData data;
        data.m_Type = sound;
        data.m_bLoop = m_SoundIsLooped.contains(sound);
        data.m_AudioClip = engine::Resources::LoadAudioClip(path->second);
        data.volume = m_SoundVolume[sound];
        m_SoundsLoaded[sound] = std::move(data);
    }
    if (const auto music = m_MusicClipInfo.find(eMusic::MAIN_MENU); music != m_MusicClipInfo.end())
        m_Musiclips[0] = engine::Resources::LoadAudioClip(music->second.filePath);
}

void cAudioManager::Start() {
    if (auto* player = Main::SaveDataComponentPlayer.get()) {
        const auto& settings = player->GetSaveData();
        m_bMusicEnabled = !settings.GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO);
        m_bSoundEnabled = !settings.GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX);
    }
    if (!m_AutoAttachToAudioListener) return;
    engine::AudioListener* listener = engine::AudioListener::Find();
    if (!listener) {
        engine::Log::Error("There is no Audio Listener in the scene!", this);
        return;
    }
    transform().SetParent(&listener->transform());
    transform().localPosition = {0, 0, 0};
}

void cAudioManager::OnDestroy() { AdFrameworkManager::AdvertsHaveAudio.Remove(m_AdvertsHaveAudioToken); }

void cAudioManager::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (m_AmbientSwitchState != eAmbientSwitchState::DONE && !m_bSoundsPaused) StepAmbient(dt);
    if (m_bMusicEnabled && m_MusicSwitchState != eMusicSwitchState::DONE && m_MusicSource[m_CurrentMusicSource])
        StepMusic(dt);
    StepSoundFades(dt);
    StepMusicQueue();
}

// Sounds ----------------------------------------------------------------------------------------

int cAudioManager::ChannelOf(eSound sound) const {
    int recorded = -1;
    for (std::size_t i = 0; i < m_SoundsPlayedOnChannel.size(); ++i) {
        if (m_SoundsPlayedOnChannel[i] != sound) continue;
        if (m_Channels[i] && m_Channels[i]->isPlaying()) return static_cast<int>(i);
        if (recorded < 0) recorded = static_cast<int>(i);
    }
    return recorded;
}

void cAudioManager::ClearChannel(int channel) {
    engine::AudioSource& source = *m_Channels[channel];
    source.Stop();
    source.loop = false;
    m_SoundsPlayedOnChannel[channel] = eSound::COUNT;
    std::erase(m_SoundsToFadeOut, channel);
}

void cAudioManager::TryPlaySound(eSound sound, std::optional<float> delay, bool allowDuplicates, bool bypassReverb,
                                 float fPitch) {
    const auto loaded = m_SoundsLoaded.find(sound);
    const std::shared_ptr<engine::AudioClip> clip = loaded == m_SoundsLoaded.end() ? nullptr : loaded->second.m_AudioClip;
    if (!allowDuplicates && IsSoundPlaying(sound)) return;
    if (!clip) {
        engine::Log::Error(std::string("Trying to play sound which was not loaded properly -> ") + SoundName(sound) +
                               ". Check sounds list.",
                           this);
        return;
    }
    if (!delay)
        if (const auto it = m_SoundIsDelayed.find(sound); it != m_SoundIsDelayed.end()) delay = it->second;
    PlaySound(clip, sound, loaded->second.m_bLoop, delay, loaded->second.volume, bypassReverb, fPitch);
}

void cAudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& soundToPlay, eSound sound, bool bLoop,
                              std::optional<float> delay, float fVolume, bool bBypassReverb, float fPitch) {
    const int count = static_cast<int>(m_Channels.size());
    if (count == 0) return;
    const int candidate = m_NextFreeChannel;
    int chosen = candidate;
    auto busyLooping = [&](int c) { return m_Channels[c]->loop && m_Channels[c]->isPlaying(); };
    if (busyLooping(candidate)) {
        bool found = false;
        for (int step = 1; step <= count && !found; ++step) {
            const int c = (candidate + step) % count;
            m_NextFreeChannel = c;
            if (!m_Channels[c]->isPlaying()) {
                chosen = c;
                found = true;
            }
        }
        for (int step = 1; step <= count && !found; ++step) {
            const int c = (candidate + step) % count;
            if (!m_Channels[c]->loop) {
                chosen = c;
                found = true;
            }
        }
        if (!found) chosen = candidate;
    }

    engine::AudioSource& channel = *m_Channels[chosen];
    std::erase(m_SoundsToFadeOut, chosen);
    m_ChannelAudioPaused[chosen] = false;
    if (!channel.loop && channel.isPlaying() && m_bSoundEnabled) channel.Stop();

    m_SoundsPlayedOnChannel[chosen] = sound;
    channel.clip = soundToPlay;
    if (m_bSoundEnabled) {
        channel.volume = fVolume;
        channel.bypassReverbZones = bBypassReverb;
        channel.pitch = fPitch;
        if (delay)
            channel.PlayDelayed(*delay);
        else
            channel.Play();
    }
    channel.loop = bLoop;
    m_NextFreeChannel = (chosen + 1) % count;
}

void cAudioManager::StopSound(eSound sound, bool bFadeOut) {
    if (!m_SoundsLoaded.contains(sound)) return;
    const int channel = ChannelOf(sound);
    if (channel < 0) return;
    if (bFadeOut) {
        if (std::find(m_SoundsToFadeOut.begin(), m_SoundsToFadeOut.end(), channel) == m_SoundsToFadeOut.end())
            m_SoundsToFadeOut.push_back(channel);
        return;
    }
    ClearChannel(channel);
}

void cAudioManager::StopAllSounds() {
    std::fill(m_ChannelAudioPaused.begin(), m_ChannelAudioPaused.end(), false);
    for (std::size_t i = 0; i < m_Channels.size(); ++i)
        if (m_SoundsPlayedOnChannel[i] != eSound::COUNT) m_Channels[i]->Stop();
    m_SoundsToFadeOut.clear();
}

bool cAudioManager::IsSoundPlaying(eSound sound) const {
    if (!m_SoundsLoaded.contains(sound)) return false;
    const int channel = ChannelOf(sound);
    return channel >= 0 && m_Channels[channel]->isPlaying();
}

void cAudioManager::StepSoundFades(float dt) {
    for (std::size_t i = 0; i < m_SoundsToFadeOut.size();) {
        const int channel = m_SoundsToFadeOut[i];
        engine::AudioSource& source = *m_Channels[channel];
        source.volume = std::max(0.f, source.volume - kSoundFadeOutPerSecond * dt);
        if (source.volume > 0) {
            ++i;
            continue;
        }
        ClearChannel(channel);
    }
}

// Music -----------------------------------------------------------------------------------------

std::shared_ptr<engine::AudioClip> cAudioManager::MusicClip(eMusic music) const {
    return music == eMusic::MAIN_MENU ? m_Musiclips[0] : nullptr;
}

void cAudioManager::PlayMusic(eMusic music) { PlayMusic(music, m_MusicShouldFadeInOut ? m_MusicFadeTime : 0.f); }

void cAudioManager::PlayMusic(eMusic music, float fFadeTime) {
    const auto info = m_MusicClipInfo.find(music);
    if (info == m_MusicClipInfo.end()) return;
    engine::AudioSource& current = CurrentMusicSource();
    if (music == m_CurrentMusic && current.clip && current.isPlaying() && current.volume > 0 &&
        m_MusicSwitchState == eMusicSwitchState::DONE)
        return;

    if (fFadeTime <= 0) {
        if (current.clip && m_bMusicEnabled) current.Stop();
        current.clip = MusicClip(music);
        current.loop = info->second.looped;
        current.volume = info->second.volume;
        if (m_bMusicEnabled) current.Play();
        m_CurrentMusic = music;
        m_MusicSwitchState = eMusicSwitchState::DONE;
        return;
    }

    m_fCurrentMusicFadeTime = fFadeTime;
    m_fMusicFadeTimer = 0;
    m_fMusicFadeEndVolume = info->second.volume;
    if (!current.clip || !current.isPlaying()) {
        current.clip = MusicClip(music);
        current.loop = info->second.looped;
        current.volume = 0;
        m_CurrentMusic = music;
        if (m_bMusicEnabled) current.Play();
        m_fMusicFadeStartVolume = 0;
        m_MusicSwitchState = eMusicSwitchState::FADE_IN;
        return;
    }
    engine::AudioSource& next = *m_MusicSource[1 - m_CurrentMusicSource];
    next.clip = MusicClip(music);
    next.loop = info->second.looped;
    next.volume = 0;
    m_CurrentMusic = music;
    m_fMusicFadeStartVolume = current.volume;
    m_MusicSwitchState = eMusicSwitchState::FADE_OUT_THEN_IN;
}

void cAudioManager::StopMusic(float fFadeOutTime, bool clearQueue) {
    engine::AudioSource& current = CurrentMusicSource();
    if (fFadeOutTime > 0) {
        m_fCurrentMusicFadeTime = fFadeOutTime;
        m_fMusicFadeTimer = 0;
        m_fMusicFadeStartVolume = current.volume;
        m_fMusicFadeEndVolume = 0;
        m_MusicSwitchState = eMusicSwitchState::FADE_OUT;
    } else {
        current.Stop();
        m_MusicSwitchState = eMusicSwitchState::DONE;
    }
    if (clearQueue) ClearQueue();
}

void cAudioManager::StopMusic() { StopMusic(m_MusicShouldFadeInOut && m_MusicFadeTime > 0 ? m_MusicFadeTime : 0.f); }

void cAudioManager::QueueMusic(eMusic music, std::optional<float> fFadeAfter) {
    m_MusicQueue.push_back(sQueue{music, false, 0, fFadeAfter});
}

void cAudioManager::QueueMusic(eMusic music, float fFadeTime, std::optional<float> fFadeAfter) {
    m_MusicQueue.push_back(sQueue{music, true, fFadeTime, fFadeAfter});
}

void cAudioManager::ToggleMusicGlobal(bool bEnabled) {
    if (bEnabled != m_bMusicEnabled) {
        if (bEnabled) {
            m_bMusicEnabled = true;
            PlayMusic(m_CurrentMusic);
        } else {
            for (auto& source : m_MusicSource)
                if (source->clip) source->Stop();
        }
    }
    m_bMusicEnabled = bEnabled;
}

void cAudioManager::StepMusic(float dt) {
    engine::AudioSource& current = CurrentMusicSource();
    m_fMusicFadeTimer = Advance(m_fMusicFadeTimer, dt, m_fCurrentMusicFadeTime);
    const float p = std::max(0.f, m_fMusicFadeTimer);
    const bool ended = m_fMusicFadeTimer >= 1.f;
    switch (m_MusicSwitchState) {
        case eMusicSwitchState::FADE_OUT_THEN_IN:
            current.volume = m_fMusicFadeStartVolume + p * (0 - m_fMusicFadeStartVolume);
            if (ended) {
                current.Stop();
                m_CurrentMusicSource = 1 - m_CurrentMusicSource;
                m_MusicSwitchState = eMusicSwitchState::FADE_IN;
                m_fMusicFadeTimer = 0;
                m_fMusicFadeStartVolume = 0;
                if (m_bMusicEnabled) CurrentMusicSource().Play();
            }
            break;
        case eMusicSwitchState::FADE_IN:
            current.volume = m_fMusicFadeStartVolume + p * (m_fMusicFadeEndVolume - m_fMusicFadeStartVolume);
            if (ended) m_MusicSwitchState = eMusicSwitchState::DONE;
            break;
        case eMusicSwitchState::FADE_OUT:
            current.volume = m_fMusicFadeStartVolume + p * (0 - m_fMusicFadeStartVolume);
            if (ended) {
                current.Stop();
                m_MusicSwitchState = eMusicSwitchState::DONE;
            }
            break;
        case eMusicSwitchState::DONE:
            break;
    }
}

void cAudioManager::StepMusicQueue() {
    if (m_MusicQueue.empty() || m_MusicSwitchState != eMusicSwitchState::DONE) return;
    const sQueue entry = m_MusicQueue.front();
    const engine::AudioSource* current = m_MusicSource[m_CurrentMusicSource].get();
    const bool playing = current && current->isPlaying();
    if (playing && !(entry.m_fFadeAfter && *entry.m_fFadeAfter < current->time())) return;
    m_MusicQueue.erase(m_MusicQueue.begin());
    if (entry.m_bOverrideFade)
        PlayMusic(entry.m_Music, entry.m_fFadeTime);
    else
        PlayMusic(entry.m_Music);
}

// Ambience --------------------------------------------------------------------------------------

void cAudioManager::ChangeAmbient(eAmbient newAmbient, float fFadeTime, eAmbientTransitionType transitionType) {
    if (newAmbient == eAmbient::NOT_SET) {
        m_CurrentAmbient = nullptr;
        m_nActiveAmbient = 0;
        m_AmbientSwitchState = eAmbientSwitchState::FADE_OUT;
        m_fAmbientFadeTimer = 0;
        m_fCurrentAmbientFadeTime = fFadeTime;
        m_fAmbientStartVolume = 0;
        return;
    }
    const auto info = m_AmbientClipInfo.find(newAmbient);
    if (info == m_AmbientClipInfo.end()) return;
    if (m_CurrentAmbient) {
        if (m_CurrentAmbient->ambient == newAmbient) return;
        if (transitionType == eAmbientTransitionType::CROSS_FADE) {
            m_AmbientSwitchState = eAmbientSwitchState::CROSS_FADE;
        } else {
            m_AmbientSwitchState = eAmbientSwitchState::FADE_OUT;
            m_fAmbientFadeTimer = 0;
            m_fCurrentAmbientFadeTime = fFadeTime;
            m_fAmbientStartVolume = m_CurrentAmbient->volume;
        }
    } else {
        m_AmbientSwitchState = eAmbientSwitchState::RELOAD;
    }
    m_AmbientRequest = engine::Resources::LoadAudioClipAsync(info->second.filePath);
    m_CurrentAmbient = &info->second;
}

void cAudioManager::StopAmbient(float fFadeOutTime) {
    m_CurrentAmbient = nullptr;
    m_AmbientSwitchState = eAmbientSwitchState::FADE_OUT;
    m_fAmbientFadeTimer = 0;
    m_fCurrentAmbientFadeTime = fFadeOutTime;
    const engine::AudioSource& active = *m_Ambient[m_nActiveAmbient];
    m_fAmbientStartVolume = active.clip ? active.volume : m_Ambient[1 - m_nActiveAmbient]->volume;
}

void cAudioManager::StepAmbient(float dt) {
    engine::AudioSource& active = *m_Ambient[m_nActiveAmbient];
    engine::AudioSource& other = *m_Ambient[1 - m_nActiveAmbient];
    auto release = [this](engine::AudioSource& source) {
        if (m_bSoundEnabled) source.Stop();
        source.clip.reset();
    };
    switch (m_AmbientSwitchState) {
        case eAmbientSwitchState::FADE_OUT: {
            m_fAmbientFadeTimer = Advance(m_fAmbientFadeTimer, dt, m_fCurrentAmbientFadeTime);
            engine::AudioSource* fading = active.clip ? &active : (other.clip ? &other : nullptr);
            if (!fading) {
                m_AmbientSwitchState = m_CurrentAmbient ? eAmbientSwitchState::RELOAD : eAmbientSwitchState::DONE;
                break;
            }
            fading->volume = m_fAmbientStartVolume * (1 - m_fAmbientFadeTimer);
            if (m_fAmbientFadeTimer >= 1.f) release(*fading);
            break;
        }
        case eAmbientSwitchState::RELOAD:
            if (!m_AmbientRequest || !m_AmbientRequest->isDone()) break;
            active.clip = m_AmbientRequest->asset();
            active.volume = 0;
            if (m_bSoundEnabled) active.Play();
            m_AmbientRequest.reset();
            m_AmbientSwitchState = eAmbientSwitchState::FADE_IN;
            m_fAmbientFadeTimer = 0;
            m_fAmbientStartVolume = 0;
            m_fCurrentAmbientFadeTime = m_MusicFadeTime;
            break;
        case eAmbientSwitchState::FADE_IN: {
            if (!m_CurrentAmbient) {
                m_AmbientSwitchState = eAmbientSwitchState::DONE;
                break;
            }
            m_fAmbientFadeTimer = Advance(m_fAmbientFadeTimer, dt, m_fCurrentAmbientFadeTime);
            active.volume = m_fAmbientStartVolume + m_fAmbientFadeTimer * (m_CurrentAmbient->volume - m_fAmbientStartVolume);
            if (m_fAmbientFadeTimer >= 1.f) m_AmbientSwitchState = eAmbientSwitchState::DONE;
            break;
        }
        case eAmbientSwitchState::CROSS_FADE: {
            if (m_AmbientRequest && m_AmbientRequest->isDone()) {
                other.clip = m_AmbientRequest->asset();
                other.volume = 0;
                if (m_bSoundEnabled) other.Play();
                m_AmbientRequest.reset();
                break;
            }
            const float target = m_CurrentAmbient ? m_CurrentAmbient->volume : 0.f;
            active.volume = std::max(0.f, active.volume - kAmbientCrossFadePerSecond * dt);
            if (active.volume <= 0 && active.clip) release(active);
            other.volume = std::min(target, other.volume + kAmbientCrossFadePerSecond * dt);
            if (other.volume >= target && !active.clip) {
                m_AmbientSwitchState = eAmbientSwitchState::DONE;
                m_nActiveAmbient = 1 - m_nActiveAmbient;
            }
            break;
        }
        case eAmbientSwitchState::DONE:
            break;
    }
}

// Settings, adverts, in-game sounds -------------------------------------------------------------

void cAudioManager::ToggleSoundsGlobal(bool bEnabled) {
    if (m_bSoundEnabled && !bEnabled) {
        for (std::size_t i = 0; i < m_Channels.size(); ++i)
            if (m_Channels[i]->clip) m_Channels[i]->Stop();
        std::fill(m_SoundsPlayedOnChannel.begin(), m_SoundsPlayedOnChannel.end(), eSound::COUNT);
        m_SoundsToFadeOut.clear();
    }
    m_bSoundEnabled = bEnabled;
    for (const auto& sound : m_IngameSounds)
        if (sound) sound->SetSoundEnabled(bEnabled);
    engine::AudioSource& ambient = *m_Ambient[m_nActiveAmbient];
    if (bEnabled)
        ambient.Play();
    else
        ambient.Stop();
}

void cAudioManager::AdvertsHaveAudio(bool bHaveAudio) { engine::AudioListener::pause = bHaveAudio; }

void cAudioManager::RegisterInGameSound(cIngameSound& sound) { m_IngameSounds.emplace_back(sound); }

void cAudioManager::PauseIngameSounds(bool bPaused) {
    if (!m_bSoundEnabled) return;
    for (const auto& sound : m_IngameSounds)
        if (sound) sound->SetSoundPaused(bPaused);
    if (bPaused) {
        if (m_CurrentAmbient) m_Ambient[m_nActiveAmbient]->Pause();
        for (std::size_t i = 0; i < m_Channels.size(); ++i) {
            const eSound sound = m_SoundsPlayedOnChannel[i];
            if (!m_Channels[i]->isPlaying() || m_SoundIsUsedInUI.contains(sound)) continue;
            m_Channels[i]->Pause();
            m_ChannelAudioPaused[i] = true;
        }
    } else {
        m_Ambient[m_nActiveAmbient]->UnPause();
        for (std::size_t i = 0; i < m_Channels.size(); ++i) {
            if (!m_ChannelAudioPaused[i]) continue;
            m_Channels[i]->UnPause();
            m_ChannelAudioPaused[i] = false;
        }
    }
    m_bSoundsPaused = bPaused;
}
