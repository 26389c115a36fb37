// A sound player on an object: plays its clip by time, once or looping, optionally after a delay.
// It advances in unscaled time (sounds go on while the game is frozen) unless the listener is
// paused, and it stops when its component is disabled or its object deactivated.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool bypassReverbZones = false;
    // Heard at full volume whatever the listener's volume.
    bool ignoreListenerVolume = false;
    // Goes on playing while the listener is paused.
    bool ignoreListenerPause = false;

    // From the start of the clip; nothing without a clip.
    void Play();
    // Plays after `delay` seconds; isPlaying is true while it waits.
    void PlayDelayed(float delay);
    void Stop();
    void Pause();
    void UnPause();
    // Started and neither stopped, paused nor ended.
    bool isPlaying() const { return m_playing && !m_paused; }
    // Seconds still to wait before a delayed start is heard.
    float delayRemaining() const { return static_cast<float>(m_delay); }
    // Seconds into the clip.
    float time() const { return static_cast<float>(m_position); }
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Moves playback on by `seconds` of real time; the engine does this once a frame.
    void Advance(float seconds);
    // Every source that exists, in creation order.
    static const std::vector<AudioSource*>& All();

private:
    bool m_playing = false;
    bool m_paused = false;
    double m_position = 0;
    double m_delay = 0;
};

}  // namespace engine
