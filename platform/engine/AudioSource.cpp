/*
 * Tracks playback as a position and a remaining delay that Advance moves forward from Update. No
 * sound is made here; the listener reads this state through All(), a list that constructors and
 * destructors maintain.
 */
#include "platform/engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

}  // namespace

AudioSource::AudioSource() { Sources().push_back(this); }

AudioSource::~AudioSource() { std::erase(Sources(), this); }

const std::vector<AudioSource*>& AudioSource::All() { return Sources(); }

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float delay) {
    if (!clip) return;
    m_playing = true;
    // A fresh start also lifts an earlier pause and rewinds.
    m_paused = false;
    m_position = 0;
    m_delay = std::max(0.f, delay);
}

void AudioSource::Stop() {
    m_playing = false;
    m_paused = false;
    m_position = 0;
    m_delay = 0;
}

void AudioSource::Pause() {
    if (m_playing) m_paused = true;
}

void AudioSource::UnPause() { m_paused = false; }

void AudioSource::SetTime(float seconds) {
    const double length = clip ? clip->length() : 0.0;
    // Without a clip the position can only be 0.
    m_position = std::clamp<double>(seconds, 0.0, length);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (AudioListener::pause && !ignoreListenerPause) return;
    Advance(Time::unscaledDeltaTime());
}

void AudioSource::Advance(float seconds) {
    if (!isPlaying()) return;
    if (!clip) {
        Stop();
        return;
    }
    double step = seconds;
    if (m_delay > 0) {
        // The delay uses up the step first and the rest is played: 0.1 s of delay and a 0.25 s
        // step move the position by 0.15 at pitch 1.
        const double waited = std::min(m_delay, step);
        m_delay -= waited;
        step -= waited;
    }
    // A negative pitch counts as 0 and holds the position.
    m_position += step * std::max(0.f, pitch);
    const double length = clip->length();
    if (m_position < length) return;
    // Keeps the overshoot, so 2.3 s in a 2 s clip continues at 0.3. An empty clip stops even when
    // looping.
    if (loop && length > 0) m_position = std::fmod(m_position, length);
    else Stop();
}

}  // namespace engine
