// The desktop's sound: the engine's audible voices played through SDL2_mixer. A voice that appears
// starts its clip on a free channel, a voice that goes on has its volume followed, a voice that
// disappears is stopped. Clips are converted to the device's format once and kept while heard.
// Pitch is not applied (the mixer plays clips at their own rate).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/AudioOutput.h"

struct Mix_Chunk;

namespace app::desktop {

class SdlAudioOutput final : public engine::AudioOutput {
public:
    // Null (with a warning in the log) when no audio device can be opened.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;

    void Submit(const std::vector<engine::AudioVoice>& voices) override;

private:
    struct Chunk {
        std::shared_ptr<const engine::AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        int lastHeard = 0;
    };
    struct Playing {
        int channel = -1;
        const engine::AudioClip* clip = nullptr;
    };

    SdlAudioOutput() = default;
    Mix_Chunk* ChunkFor(const std::shared_ptr<const engine::AudioClip>& clip);
    int PlayOnFreeChannel(Mix_Chunk* chunk, bool loop);
    void ReleaseUnheardChunks();
    // Channels are handed out again once their sound ends, so a source owns one only while
    // the channel still plays what the source started on it.
    bool Owns(std::int64_t source, int channel) const;
    void Halt(std::int64_t source, int channel);

    std::map<const engine::AudioClip*, Chunk> m_chunks;
    std::map<std::int64_t, Playing> m_playing;   // by source id
    std::map<int, std::int64_t> m_channelOwner;  // the source that last started each channel
    int m_submission = 0;
};

}  // namespace app::desktop
