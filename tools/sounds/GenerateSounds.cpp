// Writes the placeholder sounds of the package: one short WAVE file per sound id, the title music
// and the crowd ambience, synthesised so that the game can be heard before recorded audio exists.
// Usage: generate-sounds <resources folder>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "modules/Audio/cAudioManager.h"
#include "platform/engine/AudioClip.h"

namespace {

// Synthesises mono sample buffers in memory and writes each one as a WAVE file below the folder
// given on the command line. main walks the sound ids, chooses length, pitch and noise from the id
// and its name, and hands the buffer from Tone to Write; Chords fills the music buffer instead.
// Each Tone call gets its own noise seed, so a file's samples do not depend on which files were
// made before it. A write that fails clears a flag, and the loop goes on to the remaining files.
constexpr int kRate = 22050;

// A small deterministic noise source, so that every build writes the same files.
float Noise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    // The shift leaves 24 bits, which a float holds exactly; dividing by 2^23 and subtracting 1
    // gives values from -1 to just under 1.
    return static_cast<float>(state >> 8) / 8388608.f - 1.f;
}

std::vector<float> Tone(float seconds, float hz, float sweep, float noiseMix, std::uint32_t seed, bool loopable) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> out(static_cast<std::size_t>(frames));
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / frames;
        // Adding up the phase step by step keeps the wave continuous while the pitch glides from
        // hz towards hz + sweep.
        phase += 2 * std::numbers::pi * (hz + sweep * t) / kRate;
        // Loops keep a steady level; one-shots fade in briefly and decay.
        const float envelope = loopable ? 1.f : std::min(1.f, t * 40.f) * (1.f - t) * (1.f - t);
        const float tone = static_cast<float>(std::sin(phase));
        // The two weights add up to 1, so a sample stays within -0.4 to 0.4. Noise advances this
        // call's own copy of seed.
        out[i] = 0.4f * envelope * ((1 - noiseMix) * tone + noiseMix * Noise(seed));
    }
    return out;
}

std::vector<float> Chords(float seconds) {
    const float roots[] = {220.f, 174.61f, 196.f, 246.94f};
    const int frames = static_cast<int>(seconds * kRate);
    const int perChord = frames / 4;
    std::vector<float> out(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // 8 seconds make 176400 frames, so 44100 per chord. The cap gives any frames left over by
        // the division to the last chord. At least four frames are needed, or perChord would be
        // zero.
        const float root = roots[std::min(3, i / perChord)];
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        // Root, major third and fifth; three sines at 0.15 each peak at 0.45 at most.
        for (float ratio : {1.f, 1.25f, 1.5f}) v += std::sin(2 * std::numbers::pi * root * ratio * t);
        out[i] = static_cast<float>(0.15 * v);
    }
    return out;
}

bool Write(const std::filesystem::path& file, const std::string& name, std::vector<float> samples) {
    std::filesystem::create_directories(file.parent_path());
    const auto bytes = engine::AudioClip(name, std::move(samples), 1, kRate).ToWav();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    bool ok = true;
    for (int id = 0; id < static_cast<int>(cAudioManager::eSound::COUNT); ++id) {
        const std::string name = cAudioManager::SoundName(static_cast<cAudioManager::eSound>(id));
        const std::string_view n = name;
        const bool loop = n.find("_LOOP") != std::string_view::npos || n.starts_with("SFX_PLAYERRUNNING");
        const bool voice = n.starts_with("VO_");
        const float seconds = loop ? 1.f : voice ? 0.6f : 0.25f;
        // The remainders keep pitches between 140 and 273 Hz for voices and 330 and 997 Hz for the
        // rest, so id 31 as an effect starts at 353 Hz.
        const float hz = voice ? 140.f + 7.f * (id % 20) : 330.f + 23.f * (id % 30);
        const float noise =
            n.find("TACKLE") != std::string_view::npos || n.find("RUNNING") != std::string_view::npos ? 0.7f : 0.05f;
        // Unlike &&, this still calls Write after an earlier failure.
        ok &= Write(root / "Audio/Sounds" / (name + ".wav"), name,
                    Tone(seconds, hz, voice ? -40.f : 120.f, noise, static_cast<std::uint32_t>(id + 1), loop));
    }
    ok &= Write(root / "Audio/Music/MAIN_MENU.wav", "MAIN_MENU", Chords(8.f));
    ok &= Write(root / "Audio/Ambient/CROWD_CHEER.wav", "CROWD_CHEER", Tone(4.f, 300.f, 0.f, 0.9f, 7u, true));
    if (!ok) std::fprintf(stderr, "could not write every sound under %s\n", root.c_str());
    return ok ? 0 : 1;
}
