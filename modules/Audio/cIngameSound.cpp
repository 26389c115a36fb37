/*
 * Drives the audio source found on the component's own object. Awake looks the source up and
 * registers with the audio manager, each enable then applies the manager's setting, and the
 * remaining methods act on the source directly. Without a source they all do nothing.
 */
#include "modules/Audio/cIngameSound.h"

#include "framework/Runtime/Main.h"
#include "modules/Audio/cAudioManager.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"

void cIngameSound::Awake() {
    m_AudioManager = Main::AudioManager;
    if (m_AudioManager) m_AudioManager->RegisterInGameSound(*this);
    m_AudioSource = gameObject().GetComponent<engine::AudioSource>();
}

void cIngameSound::OnEnable() { ToggleSound(); }

bool cIngameSound::SourceActive() const { return m_AudioSource && m_AudioSource->isActiveAndEnabled(); }

void cIngameSound::ToggleSound() {
    if (!SourceActive()) return;
    // A missing manager counts as sound off, so the source is stopped.
    const bool soundOn = m_AudioManager && m_AudioManager->IsAudioEnabled();
    if (!soundOn) m_AudioSource->Stop();
    else if (!m_AudioSource->isPlaying() && m_bAutoPlay) m_AudioSource->Play();
}

void cIngameSound::SetSoundEnabled(bool bEnabled) {
    if (!SourceActive()) return;
    // Play is called here even on a source that is already playing, unlike in ToggleSound.
    if (!bEnabled) m_AudioSource->Stop();
    else if (m_bAutoPlay) m_AudioSource->Play();
}

void cIngameSound::SetSoundPaused(bool bPaused) {
    // Only existence is checked, so pausing and resuming also reach a disabled source.
    if (!m_AudioSource) return;
    if (bPaused) m_AudioSource->Pause();
    else m_AudioSource->UnPause();
}

void cIngameSound::UpdateAudioClip(std::shared_ptr<engine::AudioClip> clip) {
    if (m_AudioSource) m_AudioSource->clip = std::move(clip);
}
