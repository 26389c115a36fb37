// A sound held in memory: interleaved samples in -1..1 at a sample rate. Its length is what a source
// plays, so playback runs by time whether or not a real output makes it heard. A clip read from a
// file keeps the file's samples as they are and converts them on the first call to data(), so the
// many clips loaded at start cost one read each and no conversion until one is played.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    // Reads a RIFF/WAVE file of 8-, 16- or 24-bit PCM or 32-bit float samples; null for anything else
    // or for a damaged file.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes);
    // FromWav on a file's bytes, read whole in one go; null when the file cannot be read.
    static std::shared_ptr<AudioClip> Load(std::string name, const std::filesystem::path& file);
    // A 16-bit PCM RIFF/WAVE file of the clip.
    std::vector<std::uint8_t> ToWav() const;

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    // Sample frames (one sample per channel each).
    std::int64_t samples() const { return m_frames; }
    // Seconds.
    float length() const { return static_cast<float>(static_cast<double>(samples()) / m_frequency); }
    // Interleaved by channel. Converted from the file on the first call, which is the main thread's.
    const std::vector<float>& data() const;

private:
    // A file's data chunk, not yet converted; `owner` keeps the bytes `chunk` points into.
    struct Encoded {
        std::shared_ptr<const std::uint8_t[]> owner;
        std::span<const std::uint8_t> chunk;
        std::uint16_t format;
        int bits;
    };
    AudioClip(std::string name, Encoded encoded, int channels, int frequency, std::int64_t frames);
    static std::shared_ptr<AudioClip> Parse(std::string name, std::span<const std::uint8_t> bytes,
                                            std::shared_ptr<const std::uint8_t[]> owner);

    std::string m_name;
    mutable std::vector<float> m_data;
    mutable std::optional<Encoded> m_encoded;
    int m_channels;
    int m_frequency;
    std::int64_t m_frames;
};

}  // namespace engine
