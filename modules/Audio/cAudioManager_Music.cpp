// Music and ambience of cAudioManager: starting, queueing and stopping them, and stepping their
// fades and cross-fades once a frame.
#include "modules/Audio/cAudioManager.h"

#include <algorithm>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Resources.h"

namespace {

// Cross-fades of the ambience move this much volume per second.
constexpr float kAmbientCrossFadePerSecond = 0.5f;

// Progress of a fade after `dt` more seconds; a fade of no length ends at once.
float Advance(float progress, float dt, float duration) {
    // Progress runs from 0 to 1, so 0.25 after 0.1 s of a 0.5 s fade becomes 0.45. The cap at 1
    // lets a fade end exactly on its target volume, and the test on the duration avoids a division
    // by zero.
    return duration <= 0 ? 1.f : std::min(progress + dt / duration, 1.f);
}

}  // namespace

// Music -----------------------------------------------------------------------------------------

std::shared_ptr<engine::AudioClip> cAudioManager::MusicClip(eMusic music) const {
    // A new music id needs a slot here and a matching load in LoadClips.
    return music == eMusic::MAIN_MENU ? m_Musiclips[0] : nullptr;
}

void cAudioManager::PlayMusic(eMusic music) { PlayMusic(music, m_MusicShouldFadeInOut ? m_MusicFadeTime : 0.f); }

// Takes one of three ways: no fade time switches at once, silence on the current source leads to a
// plain fade-in, and a playing track is faded out before the new one starts on the other source.
// Ids without a table row are ignored.
void cAudioManager::PlayMusic(eMusic music, float fFadeTime) {
    const auto info = m_MusicClipInfo.find(music);
    if (info == m_MusicClipInfo.end()) return;
    engine::AudioSource& current = CurrentMusicSource();
    // The request is dropped only when the track is settled and audible. If the same track is just
    // fading out, it is started again on the other source.
    if (music == m_CurrentMusic && current.clip && current.isPlaying() && current.volume > 0 &&
        m_MusicSwitchState == eMusicSwitchState::DONE)
        return;

    if (fFadeTime <= 0) {
        // While music is off, the clip and the id are still stored but nothing plays, so
        // ToggleMusicGlobal can start the track later.
        if (current.clip && m_bMusicEnabled) current.Stop();
        current.clip = MusicClip(music);
        current.loop = info->second.looped;
        current.volume = info->second.volume;
        if (m_bMusicEnabled) current.Play();
        m_CurrentMusic = music;
        // Setting DONE also ends a fade that was under way, which would otherwise go on changing
        // the new track's volume.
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
    // The new track is only prepared here; StepMusic starts it once the old one is silent. The
    // fade time counts for each half, so 0.5 s means half a second down and half a second up.
    engine::AudioSource& next = *m_MusicSource[1 - m_CurrentMusicSource];
    next.clip = MusicClip(music);
    next.loop = info->second.looped;
    next.volume = 0;
    m_CurrentMusic = music;
    // Starting from the present volume avoids a jump when an earlier fade is interrupted.
    m_fMusicFadeStartVolume = current.volume;
    m_MusicSwitchState = eMusicSwitchState::FADE_OUT_THEN_IN;
}

void cAudioManager::StopMusic(float fFadeOutTime, bool clearQueue) {
    engine::AudioSource& current = CurrentMusicSource();
    // The fade is only set up here; StepMusic lowers the volume and stops the source at the end.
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
    // A queue that is kept goes on: once the source has stopped, StepMusicQueue starts its first
    // entry.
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
            // The flag has to be set before the call, because PlayMusic starts a source only while
            // music is enabled. The sources were stopped when music went off, so the track starts
            // afresh.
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
    // One timer serves all the music fades, and each state reads it as its own progress from 0 to
    // 1.
    m_fMusicFadeTimer = Advance(m_fMusicFadeTimer, dt, m_fCurrentMusicFadeTime);
    const float p = std::max(0.f, m_fMusicFadeTimer);
    const bool ended = m_fMusicFadeTimer >= 1.f;
    switch (m_MusicSwitchState) {
        case eMusicSwitchState::FADE_OUT_THEN_IN:
            // From a start volume of 0.8, a quarter of the way gives 0.8 - 0.25 * 0.8 = 0.6.
            current.volume = m_fMusicFadeStartVolume + p * (0 - m_fMusicFadeStartVolume);
            if (ended) {
                current.Stop();
                // `current` still refers to the old source after the switch, so the new one is
                // fetched again below. The timer restarts for the second half, while the end
                // volume is the one PlayMusic stored.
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
        case eMusicSwitchState::DONE: break;
    }
}

void cAudioManager::StepMusicQueue() {
    if (m_MusicQueue.empty() || m_MusicSwitchState != eMusicSwitchState::DONE) return;
    // The entry is copied because erasing the front would leave a reference pointing at the next
    // one.
    const sQueue entry = m_MusicQueue.front();
    const engine::AudioSource* current = m_MusicSource[m_CurrentMusicSource].get();
    const bool playing = current && current->isPlaying();
    // Only the first entry is considered, whatever the later ones ask for. With a value of 30 it
    // waits at 29.9 s and starts at 30.1 s. Without a value it waits until the source stops, which
    // a looping track does not do by itself.
    if (playing && !(entry.m_fFadeAfter && *entry.m_fFadeAfter < current->time())) return;
    m_MusicQueue.erase(m_MusicQueue.begin());
    if (entry.m_bOverrideFade) PlayMusic(entry.m_Music, entry.m_fFadeTime);
    else PlayMusic(entry.m_Music);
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
        // Asking for the ambience that is already the target changes nothing, so it is neither
        // reloaded nor restarted.
        if (m_CurrentAmbient->ambient == newAmbient) return;
        if (transitionType == eAmbientTransitionType::CROSS_FADE) {
            // A cross-fade ignores fFadeTime and moves at the fixed rate: going from 0 to a volume
            // of 1 takes two seconds.
            m_AmbientSwitchState = eAmbientSwitchState::CROSS_FADE;
        } else {
            m_AmbientSwitchState = eAmbientSwitchState::FADE_OUT;
            m_fAmbientFadeTimer = 0;
            m_fCurrentAmbientFadeTime = fFadeTime;
            m_fAmbientStartVolume = m_CurrentAmbient->volume;
        }
    } else {
        // With no ambience set there is nothing to fade out first, so the state goes straight to
        // waiting for the clip.
        m_AmbientSwitchState = eAmbientSwitchState::RELOAD;
    }
    // Loading starts together with the fade-out, so the two waits overlap.
    m_AmbientRequest = engine::Resources::LoadAudioClipAsync(info->second.filePath);
    // This comes last because the fade-out above reads the volume of the previous ambience. From
    // here on the pointer names the target, even while the old clip is still heard.
    m_CurrentAmbient = &info->second;
}

void cAudioManager::StopAmbient(float fFadeOutTime) {
    // With no target left, the fade-out ends in DONE and not in RELOAD.
    m_CurrentAmbient = nullptr;
    m_AmbientSwitchState = eAmbientSwitchState::FADE_OUT;
    m_fAmbientFadeTimer = 0;
    m_fCurrentAmbientFadeTime = fFadeOutTime;
    const engine::AudioSource& active = *m_Ambient[m_nActiveAmbient];
    // The choice of source matches the one in StepAmbient, so the fade starts from the volume of
    // the source it will lower.
    m_fAmbientStartVolume = active.clip ? active.volume : m_Ambient[1 - m_nActiveAmbient]->volume;
}

void cAudioManager::StepAmbient(float dt) {
    engine::AudioSource& active = *m_Ambient[m_nActiveAmbient];
    engine::AudioSource& other = *m_Ambient[1 - m_nActiveAmbient];
    auto release = [this](engine::AudioSource& source) {
        if (m_bSoundEnabled) source.Stop();
        // An empty clip is the sign that a source is finished; both the fade-out and the
        // cross-fade test for it.
        source.clip.reset();
    };
    switch (m_AmbientSwitchState) {
        case eAmbientSwitchState::FADE_OUT: {
            m_fAmbientFadeTimer = Advance(m_fAmbientFadeTimer, dt, m_fCurrentAmbientFadeTime);
            // If both sources hold a clip, the active one fades first. The timer then stays at 1,
            // so the other is set to 0 and released on the following step. The state moves on only
            // when neither has a clip.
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
            // The state stays here, frame after frame, until the clip has loaded.
            if (!m_AmbientRequest || !m_AmbientRequest->isDone()) break;
            active.clip = m_AmbientRequest->asset();
            // The volume is set to 0 before Play so that the clip does not start at the level left
            // by the previous one.
            active.volume = 0;
            if (m_bSoundEnabled) active.Play();
            m_AmbientRequest.reset();
            m_AmbientSwitchState = eAmbientSwitchState::FADE_IN;
            m_fAmbientFadeTimer = 0;
            m_fAmbientStartVolume = 0;
            // The fade-in uses the music fade time; the time given to ChangeAmbient covers only
            // the fade-out.
            m_fCurrentAmbientFadeTime = m_MusicFadeTime;
            break;
        case eAmbientSwitchState::FADE_IN: {
            if (!m_CurrentAmbient) {
                m_AmbientSwitchState = eAmbientSwitchState::DONE;
                break;
            }
            m_fAmbientFadeTimer = Advance(m_fAmbientFadeTimer, dt, m_fCurrentAmbientFadeTime);
            active.volume =
                m_fAmbientStartVolume + m_fAmbientFadeTimer * (m_CurrentAmbient->volume - m_fAmbientStartVolume);
            if (m_fAmbientFadeTimer >= 1.f) m_AmbientSwitchState = eAmbientSwitchState::DONE;
            break;
        }
        case eAmbientSwitchState::CROSS_FADE: {
            if (m_AmbientRequest && m_AmbientRequest->isDone()) {
                other.clip = m_AmbientRequest->asset();
                other.volume = 0;
                if (m_bSoundEnabled) other.Play();
                m_AmbientRequest.reset();
                // The new clip is only put in place on this step; its volume starts to rise on the
                // next one.
                break;
            }
            const float target = m_CurrentAmbient ? m_CurrentAmbient->volume : 0.f;
            active.volume = std::max(0.f, active.volume - kAmbientCrossFadePerSecond * dt);
            if (active.volume <= 0 && active.clip) release(active);
            other.volume = std::min(target, other.volume + kAmbientCrossFadePerSecond * dt);
            // Both sides must be done, so the slower one sets the length. With the clip in place,
            // the old one at 0.6 and a target of 0.4, the new one is ready after 0.8 s and the old
            // one gone after 1.2 s.
            if (other.volume >= target && !active.clip) {
                m_AmbientSwitchState = eAmbientSwitchState::DONE;
                // The sources swap roles, because pausing, toggling and the next transition all
                // start from the active index.
                m_nActiveAmbient = 1 - m_nActiveAmbient;
            }
            break;
        }
        case eAmbientSwitchState::DONE: break;
    }
}
