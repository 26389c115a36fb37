/*
 * Collects the sources that should be heard and submits them to the current audio output.
 * Listeners add themselves to a shared list when constructed and leave it when destroyed, and only
 * the one Find() picks does the work.
 */
#include "platform/engine/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioOutput.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/StaticReset.h"

namespace engine {

namespace {

std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

const bool kReset = StaticReset::Register([] {
    AudioListener::pause = false;
    AudioListener::volume = 1;
});

}  // namespace

AudioListener::AudioListener() { Listeners().push_back(this); }

AudioListener::~AudioListener() { std::erase(Listeners(), this); }

AudioListener* AudioListener::Find() {
    for (AudioListener* listener : Listeners())
        if (listener->isActiveAndEnabled()) return listener;
    return nullptr;
}

void AudioListener::LateUpdate() {
    // With several listeners enabled, just the first submits, so the list is not sent twice in a
    // frame.
    if (Find() != this) return;
    std::vector<AudioVoice> voices;
    for (AudioSource* source : AudioSource::All()) {
        // A source waiting out its delay counts as playing, so the delay is tested separately.
        if (!source->isPlaying() || !source->clip || !source->isActiveAndEnabled() || source->delayRemaining() > 0)
            continue;
        if (pause && !source->ignoreListenerPause) continue;
        AudioVoice voice;
        voice.sourceId = source->GetInstanceID();
        voice.clip = source->clip;
        voice.position = source->time();
        voice.volume = source->volume * (source->ignoreListenerVolume ? 1.f : volume);
        voice.pitch = source->pitch;
        voice.loop = source->loop;
        voices.push_back(std::move(voice));
    }
    // Submitted even when empty, which silences voices from the previous frame.
    AudioOutput::Current().Submit(voices);
}

void AudioListener::OnDisable() {
    // With no listener left, nobody would submit again, so the last voices are cleared here.
    if (!Find()) AudioOutput::Current().Submit({});
}

}  // namespace engine
