// A sound held in memory: interleaved samples in -1..1 at a sample rate. Its length is what a source
// plays, so playback runs by time whether or not a real output makes it heard.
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
    std::int64_t samples() const { return static_cast<std::int64_t>(m_data.size()) / m_channels; }
    // Seconds.
    float length() const { return static_cast<float>(static_cast<double>(samples()) / m_frequency); }
    // Interleaved by channel.
    const std::vector<float>& data() const { return m_data; }

private:
    std::string m_name;
    std::vector<float> m_data;
    int m_channels;
    int m_frequency;
};

}  // namespace engine
