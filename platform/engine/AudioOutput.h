// The audio backend: once a frame the listener hands it every voice that should be heard (clip,
// position, volume, pitch, looping). The headless output keeps the latest list and makes no sound;
// a real one mixes the clips from the given positions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

struct AudioVoice {
    // Stable while the same source plays.
    std::int64_t sourceId = 0;
    std::shared_ptr<const AudioClip> clip;
    // Seconds into the clip.
    double position = 0;
    // The source's volume with the listener's volume applied.
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // The voices to be heard from now on; a voice missing from the list is silent.
    virtual void Submit(const std::vector<AudioVoice>& voices) = 0;

    // The output in use (the headless one unless another was set).
    static AudioOutput& Current();
    static void SetCurrent(std::unique_ptr<AudioOutput> output);
};

class HeadlessAudioOutput final : public AudioOutput {
public:
    void Submit(const std::vector<AudioVoice>& voices) override { m_voices = voices; }
    const std::vector<AudioVoice>& voices() const { return m_voices; }

private:
    std::vector<AudioVoice> m_voices;
};

}  // namespace engine
