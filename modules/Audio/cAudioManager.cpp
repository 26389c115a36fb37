/*
 * Builds the sources and clip tables of the audio component, then runs its sound effects, pausing
 * and on/off switches. Awake turns the editor lists into maps by id, and LoadClips reads those
 * maps, so IndexTables has to run first. A request goes from TryPlaySound, which looks up the id,
 * to PlaySound, which picks a channel. The vectors of sources, recorded sounds and pause marks
 * share one index, the channel number, and stopping, fading and pausing all work through it.
 * Update moves the fades on once a frame.
 */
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

// Sound fade-outs lose this much volume per second.
constexpr float kSoundFadeOutPerSecond = 3.f;

}  // namespace

int cAudioManager::ExecutionOrder() const { return ExecutionOrder::AudioManager; }

void cAudioManager::Awake() {
    Main::AudioManager = this;
    m_AdvertsHaveAudio =
        AdFrameworkManager::AdvertsHaveAudio.Connect([this](bool haveAudio) { AdvertsHaveAudio(haveAudio); });
    IndexTables();
    CreateSources();
    LoadClips();
}

void cAudioManager::IndexTables() {
    for (std::size_t i = 0; i < m_SoundsList.size(); ++i) {
        const cSoundClipInfo& entry = m_SoundsList[i];
        // m_SoundVolume gets an entry for every accepted row, which is why it serves as the test
        // for an id seen before.
        if (entry.sound == eSound::NOT_SET) continue;
        // A second row of an id replaces the first one completely, so no id is left half set up.
        if (m_SoundVolume.contains(entry.sound)) {
            engine::Log::Warning("Duplication Sound at: " + std::to_string(i) + " called: " + entry.name, this);
            engine::Log::Warning("Existing Path: " + m_SoundsPath[entry.sound], this);
            // These three maps are written only for rows that set the option, and a mere entry
            // counts as "on" for looping and UI use. Left alone, an option of the first row would
            // survive a second row that lacks it.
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
    // A negative editor value becomes 0 channels, and PlaySound then returns without playing.
    const int channels = std::max(0, m_AudioChannels);
    for (int i = 0; i < channels; ++i) m_Channels.emplace_back(child("Channel_" + std::to_string(i)));
    // COUNT marks a channel with no recorded sound. It is never a key of m_SoundsLoaded as
    // LoadClips fills it, so the lookups by id cannot match an empty channel.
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
        // An id without a table row gets no entry in m_SoundsLoaded, so TryPlaySound logs it and
        // StopSound ignores it.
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
        // The save data holds "disabled" flags, hence the negation. Without a player component
        // both settings keep their default of true.
        m_bMusicEnabled = !settings.GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO);
        m_bSoundEnabled = !settings.GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX);
    }
    if (!m_AutoAttachToAudioListener) return;
    engine::AudioListener* listener = engine::AudioListener::Find();
    if (!listener) {
        engine::Log::Error("There is no Audio Listener in the scene!", this);
        return;
    }
    // The channel, ambience and music sources are children of this object, so they move with the
    // listener too.
    transform().SetParent(&listener->transform());
    transform().localPosition = {0, 0, 0};
}

void cAudioManager::Update() {
    // Unscaled time keeps the fades running when the game's time scale is 0.
    const float dt = engine::Time::unscaledDeltaTime();
    // A paused ambience keeps its fade state and goes on from there once the sounds resume.
    if (m_AmbientSwitchState != eAmbientSwitchState::DONE && !m_bSoundsPaused) StepAmbient(dt);
    if (m_bMusicEnabled && m_MusicSwitchState != eMusicSwitchState::DONE && m_MusicSource[m_CurrentMusicSource])
        StepMusic(dt);
    StepSoundFades(dt);
    // The queue is looked at after the music fade, so a fade that ends in this frame can be
    // followed by the next queued track at once.
    StepMusicQueue();
}

// Sounds ----------------------------------------------------------------------------------------

int cAudioManager::ChannelOf(eSound sound) const {
    // A clip that ends by itself leaves its record behind, so a match alone does not mean the
    // sound is heard. If channels 2 and 5 both hold the id and only 5 still plays, the result is
    // 5; if neither plays, it is 2.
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
    // StepSoundFades relies on this removal: it does not advance its index after clearing a
    // channel.
    std::erase(m_SoundsToFadeOut, channel);
}

void cAudioManager::TryPlaySound(eSound sound, std::optional<float> delay, bool allowDuplicates, bool bypassReverb,
                                 float fPitch) {
    const auto loaded = m_SoundsLoaded.find(sound);
    const std::shared_ptr<engine::AudioClip> clip =
        loaded == m_SoundsLoaded.end() ? nullptr : loaded->second.m_AudioClip;
    // An unwanted duplicate is dropped silently, before the check for a missing clip can log an
    // error.
    if (!allowDuplicates && IsSoundPlaying(sound)) return;
    if (!clip) {
        engine::Log::Error(std::string("Trying to play sound which was not loaded properly -> ") + SoundName(sound) +
                               ". Check sounds list.",
                           this);
        return;
    }
    // An explicit delay wins over the table, even a delay of 0; the default applies only when the
    // caller passes none.
    if (!delay)
        if (const auto it = m_SoundIsDelayed.find(sound); it != m_SoundIsDelayed.end()) delay = it->second;
    // A clip that is not null proves that the id was found, so `loaded` can be dereferenced here.
    PlaySound(clip, sound, loaded->second.m_bLoop, delay, loaded->second.volume, bypassReverb, fPitch);
}

void cAudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& soundToPlay, eSound sound, bool bLoop,
                              std::optional<float> delay, float fVolume, bool bBypassReverb, float fPitch) {
    const int count = static_cast<int>(m_Channels.size());
    if (count == 0) return;
    // Channels are taken in turn, and a one-shot still playing on the next one is cut off. Only a
    // playing loop makes the search start.
    const int candidate = m_NextFreeChannel;
    int chosen = candidate;
    auto busyLooping = [&](int c) { return m_Channels[c]->loop && m_Channels[c]->isPlaying(); };
    if (busyLooping(candidate)) {
        bool found = false;
        // The first pass looks for an idle channel, the second accepts one that plays a one-shot.
        // With 32 channels and a loop on 5, a busy 6 and an idle 7, the sound goes to 7 and the
        // next turn starts at 8. The modulo wraps from 31 to 0. If every channel loops, the
        // candidate itself is reused.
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
    // A fade left over from the channel's previous sound would otherwise turn the new one down and
    // clear it.
    std::erase(m_SoundsToFadeOut, chosen);
    // Without this, the next resume would call UnPause on a channel that has since been given a
    // new sound.
    m_ChannelAudioPaused[chosen] = false;
    if (!channel.loop && channel.isPlaying() && m_bSoundEnabled) channel.Stop();

    m_SoundsPlayedOnChannel[chosen] = sound;
    channel.clip = soundToPlay;
    // With sounds switched off the channel is still assigned and recorded, but nothing starts.
    if (m_bSoundEnabled) {
        channel.volume = fVolume;
        channel.bypassReverbZones = bBypassReverb;
        channel.pitch = fPitch;
        if (delay) channel.PlayDelayed(*delay);
        else channel.Play();
    }
    channel.loop = bLoop;
    m_NextFreeChannel = (chosen + 1) % count;
}

void cAudioManager::StopSound(eSound sound, bool bFadeOut) {
    if (!m_SoundsLoaded.contains(sound)) return;
    const int channel = ChannelOf(sound);
    if (channel < 0) return;
    if (bFadeOut) {
        // A second entry for the same channel would lower its volume twice per frame.
        if (std::find(m_SoundsToFadeOut.begin(), m_SoundsToFadeOut.end(), channel) == m_SoundsToFadeOut.end())
            m_SoundsToFadeOut.push_back(channel);
        return;
    }
    // One call stops one channel. Copies of the sound on other channels play on until further
    // calls reach them.
    ClearChannel(channel);
}

void cAudioManager::StopAllSounds() {
    // Dropping the pause marks keeps a later resume from touching channels stopped here. Music and
    // ambience are not affected.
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
        // From volume 1 the fade lasts a third of a second: with steps of 0.1 s it goes 0.7, 0.4,
        // 0.1 and then 0, where the channel is cleared. PlaySound sets the volume again for the
        // next sound.
        source.volume = std::max(0.f, source.volume - kSoundFadeOutPerSecond * dt);
        if (source.volume > 0) {
            ++i;
            continue;
        }
        ClearChannel(channel);
    }
}

// Settings, adverts, in-game sounds -------------------------------------------------------------

void cAudioManager::ToggleSoundsGlobal(bool bEnabled) {
    // Only the change from on to off stops the channels. Their records are wiped, so switching
    // sounds on again does not bring the old ones back.
    if (m_bSoundEnabled && !bEnabled) {
        for (std::size_t i = 0; i < m_Channels.size(); ++i)
            if (m_Channels[i]->clip) m_Channels[i]->Stop();
        std::fill(m_SoundsPlayedOnChannel.begin(), m_SoundsPlayedOnChannel.end(), eSound::COUNT);
        m_SoundsToFadeOut.clear();
    }
    m_bSoundEnabled = bEnabled;
    for (const auto& sound : m_IngameSounds)
        if (sound) sound->SetSoundEnabled(bEnabled);
    // The ambience follows the sound setting, not the music setting.
    engine::AudioSource& ambient = *m_Ambient[m_nActiveAmbient];
    if (bEnabled) ambient.Play();
    else ambient.Stop();
}

// The listener's own pause flag holds everything at once, so the pause marks of the channels and
// m_bSoundsPaused stay as they are.
void cAudioManager::AdvertsHaveAudio(bool bHaveAudio) { engine::AudioListener::pause = bHaveAudio; }

// The list is not checked for duplicates: a sound registered twice gets each call twice.
void cAudioManager::RegisterInGameSound(cIngameSound& sound) { m_IngameSounds.emplace_back(sound); }

void cAudioManager::PauseIngameSounds(bool bPaused) {
    if (!m_bSoundEnabled) return;
    for (const auto& sound : m_IngameSounds)
        if (sound) sound->SetSoundPaused(bPaused);
    if (bPaused) {
        if (m_CurrentAmbient) m_Ambient[m_nActiveAmbient]->Pause();
        for (std::size_t i = 0; i < m_Channels.size(); ++i) {
            const eSound sound = m_SoundsPlayedOnChannel[i];
            // UI sounds play on through a pause. With a button click on channel 3 and a shout on
            // 4, only 4 is paused and marked, and only 4 is resumed later.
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
    // Update reads this flag to hold the ambience fade; music does not depend on it.
    m_bSoundsPaused = bPaused;
}
