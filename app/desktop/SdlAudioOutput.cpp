/*
 * Keeps SDL2_mixer's channels in step with the list of voices handed over on each submission. A
 * voice's clip becomes a mixer chunk, cached by clip address, and m_playing remembers the channel
 * and clip a source was given. The mixer reuses channels once their sound ends, so m_channelOwner
 * records who last started each one, and a submission checks it before changing a volume or
 * stopping a sound. The submission counter dates the cached chunks, so that old ones can be freed
 * at the end of Submit.
 */
#include "app/desktop/SdlAudioOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "app/desktop/LoadedLibraries.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Log.h"

namespace app::desktop {

namespace {

constexpr int kFrequency = 48000;
constexpr int kChunkSamples = 1024;
constexpr int kFirstChannels = 32;
// A clip nobody has heard for this many submissions (frames) is let go.
constexpr int kKeepUnheard = 600;

// Maps 0..1 onto the mixer's 0..128, rounding to the nearest step: 0.3 gives 38.4, so 38. The
// clamp comes first because the mixer takes a negative volume as a query and would change nothing.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSamples) != 0) {
        engine::Log::Warning(std::string("no sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    KeepLoadedLibraries();
    Mix_AllocateChannels(kFirstChannels);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput());
}

// Chunks have to be freed while the mixer is still open, and only after the channels have stopped
// reading them.
SdlAudioOutput::~SdlAudioOutput() {
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : m_chunks) Mix_FreeChunk(chunk.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (auto it = m_chunks.find(clip.get()); it != m_chunks.end()) {
        it->second.lastHeard = m_submission;
        return it->second.chunk;
    }
    // The mixer converts a WAVE image to the device's rate and format as it loads it.
    const std::vector<std::uint8_t> wav = clip->ToWav();
    // The SDL stream reads wav in place, so wav has to live until the load returns; the 1 has the
    // mixer close the stream itself.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        engine::Log::Warning("cannot play the sound " + clip->name() + ": " + Mix_GetError());
        return nullptr;
    }
    // Holding the shared pointer keeps the clip's address from being reused by a new clip while it
    // is a key here.
    m_chunks.emplace(clip.get(), Chunk{clip, chunk, m_submission});
    return chunk;
}

int SdlAudioOutput::PlayOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Mix_AllocateChannels(-1) only asks for the count, so 32 channels become 64, then 128.
    if (channel < 0) {
        // Every channel busy: make room rather than drop the sound.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
}

void SdlAudioOutput::Submit(const std::vector<engine::AudioVoice>& voices) {
    ++m_submission;
    std::set<std::int64_t> heard;
    for (const engine::AudioVoice& voice : voices) {
        if (!voice.clip || voice.clip->samples() == 0) continue;
        heard.insert(voice.sourceId);
        Mix_Chunk* chunk = ChunkFor(voice.clip);
        if (!chunk) continue;
        auto it = m_playing.find(voice.sourceId);
        if (it != m_playing.end() && it->second.clip != voice.clip.get()) {
            // The source moved on to another clip.
            Halt(voice.sourceId, it->second.channel);
            m_playing.erase(it);
            it = m_playing.end();
        }
        if (it == m_playing.end()) {
            const int channel = PlayOnFreeChannel(chunk, voice.loop);
            // Overwriting the entry cuts off the former owner: if source 7's sound ended on
            // channel 3 and source 9 starts there, Owns(7, 3) is false from then on.
            if (channel >= 0) m_channelOwner[channel] = voice.sourceId;
            // A channel of -1 is remembered too, so a failed start is not tried again on every
            // submission.
            it = m_playing.emplace(voice.sourceId, Playing{channel, voice.clip.get()}).first;
        }
        // A sound that finished on its own stays quiet until its source restarts.
        if (Owns(voice.sourceId, it->second.channel)) Mix_Volume(it->second.channel, MixVolume(voice.volume));
    }
    for (auto it = m_playing.begin(); it != m_playing.end();) {
        if (heard.contains(it->first)) {
            ++it;
            continue;
        }
        Halt(it->first, it->second.channel);
        it = m_playing.erase(it);
    }
    ReleaseUnheardChunks();
}

bool SdlAudioOutput::Owns(std::int64_t source, int channel) const {
    if (channel < 0 || !Mix_Playing(channel)) return false;
    const auto it = m_channelOwner.find(channel);
    return it != m_channelOwner.end() && it->second == source;
}

void SdlAudioOutput::Halt(std::int64_t source, int channel) {
    // A channel whose sound ended may since play another source's; that one is left alone.
    if (!Owns(source, channel)) return;
    Mix_HaltChannel(channel);
    m_channelOwner.erase(channel);
}

void SdlAudioOutput::ReleaseUnheardChunks() {
    for (auto it = m_chunks.begin(); it != m_chunks.end();) {
        bool onChannel = false;
        for (const auto& [source, playing] : m_playing) onChannel = onChannel || playing.clip == it->first;
        // A clip last heard at submission 100 stays through 700 and goes at 701.
        if (!onChannel && m_submission - it->second.lastHeard > kKeepUnheard) {
            Mix_FreeChunk(it->second.chunk);
            it = m_chunks.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app::desktop
