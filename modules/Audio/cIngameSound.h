// An object's own looping sound (a sound of the stadium): it follows the player's sound setting and
// pauses with the game's sounds through the audio manager.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class cAudioManager;

class cIngameSound : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;

    // Matches the sound setting: off stops, on starts a sound that is not playing (with auto-play).
    void ToggleSound();
    void SetSoundEnabled(bool bEnabled);
    void SetSoundPaused(bool bPaused);
    void UpdateAudioClip(std::shared_ptr<engine::AudioClip> clip);

    engine::Ref<engine::AudioSource> m_AudioSource;
    engine::Ref<cAudioManager> m_AudioManager;
    // Play when sound is on.
    bool m_bAutoPlay = true;

private:
    // The source exists and is active and enabled.
    bool SourceActive() const;
};
