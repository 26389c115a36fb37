/*
 * Turns WAV bytes into clips and clips back into WAV bytes. Load and FromWav both end in Parse,
 * which checks the chunks and builds a clip that still holds encoded samples. The first data()
 * call decodes them into m_data and lets the encoded bytes go, while a clip built from floats has
 * m_data from the start. ToWav goes through data(), so it triggers the same conversion.
 */
#include "platform/engine/AudioClip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened to 32 unsigned bits before its shift, because a byte of 0x80 or more
    // shifted by 24 would not fit a signed int. The caller must make sure four bytes are there.
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

bool TagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Every sample of a data chunk into -1..1, one loop per format so none of them branches per sample.
void DecodeSamples(std::span<const std::uint8_t> data, std::uint16_t format, int bits, std::vector<float>& out) {
    // The caller sizes `out` first, and that size alone says how many samples are read, so the
    // chunk must hold at least that many.
    const std::size_t count = out.size();
    const std::uint8_t* p = data.data();
    if (format == kFormatFloat) {
        for (std::size_t i = 0; i < count; ++i, p += 4) {
            float f;
            std::memcpy(&f, p, 4);
            // A NaN or infinity becomes silence, and other values are limited to the range the
            // clip promises.
            out[i] = std::isfinite(f) ? std::clamp(f, -1.f, 1.f) : 0.f;
        }
        return;
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            for (std::size_t i = 0; i < count; ++i) out[i] = (static_cast<int>(p[i]) - 128) / 128.f;
            return;
        case 16:
            for (std::size_t i = 0; i < count; ++i, p += 2)
                out[i] = static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.f;
            return;
        default:
            // Reached for 24-bit samples, the only other PCM width Parse lets through.
            for (std::size_t i = 0; i < count; ++i, p += 3) {
                std::int32_t v = p[0] | p[1] << 8 | p[2] << 16;
                // Extends the sign of a 24-bit value: bytes 00 00 80 read as 8388608, less
                // 16777216 is -8388608, which comes out as -1.
                if (v & 0x800000) v -= 0x1000000;
                out[i] = static_cast<float>(v) / 8388608.f;
            }
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : m_name(std::move(name)), m_data(std::move(samples)), m_channels(channels), m_frequency(frequency) {
    if (channels <= 0 || frequency <= 0) throw std::invalid_argument("AudioClip needs channels and a frequency");
    // Drops an incomplete last frame, so 7 stereo samples become 6, or 3 frames. The check above
    // must come first, as zero channels would divide by zero here.
    m_data.resize(m_data.size() - m_data.size() % static_cast<std::size_t>(channels));
    m_frames = static_cast<std::int64_t>(m_data.size()) / channels;
}

// Checks nothing itself; Parse has already validated the values. m_data stays empty until data()
// is called, but the frame count and length are known at once.
AudioClip::AudioClip(std::string name, Encoded encoded, int channels, int frequency, std::int64_t frames)
    : m_name(std::move(name)),
      m_encoded(std::move(encoded)),
      m_channels(channels),
      m_frequency(frequency),
      m_frames(frames) {}

const std::vector<float>& AudioClip::data() const {
    if (m_encoded) {
        // Must precede the decoding, which takes its sample count from this size. Parse cut the
        // chunk to whole frames, so frames times channels matches it exactly.
        m_data.resize(static_cast<std::size_t>(m_frames) * static_cast<std::size_t>(m_channels));
        DecodeSamples(m_encoded->chunk, m_encoded->format, m_encoded->bits, m_data);
        // Marks the clip as converted and drops its hold on the file bytes. It has to follow the
        // decoding, which still reads them.
        m_encoded.reset();
    }
    return m_data;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes) {
    return Parse(std::move(name), bytes, nullptr);
}

std::shared_ptr<AudioClip> AudioClip::Parse(std::string name, std::span<const std::uint8_t> bytes,
                                            std::shared_ptr<const std::uint8_t[]> owner) {
    // The length test runs first so that both tag reads stay inside the buffer.
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) return nullptr;
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the buffer, so this subtraction cannot wrap. A
        // chunk that claims more bytes than remain rejects the whole file.
        if (size > bytes.size() - body) return nullptr;
        if (TagIs(bytes, at, "fmt ")) {
            if (size < 16) return nullptr;
            format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            rate = ReadU32(bytes, body + 4);
            bits = ReadU16(bytes, body + 14);
            if (format == kFormatExtensible) {
                // The extensible form keeps the real format code in the first two bytes of its
                // subformat field, at offset 24, so at least 26 bytes are needed.
                if (size < 26) return nullptr;
                format = ReadU16(bytes, body + 24);
            }
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // Chunks are padded to an even length: one at 12 with 5 bytes of body starts its body at
        // 20, and the next chunk is at 26. Chunks with other tags are skipped this way too.
        at = body + size + (size & 1);
    }
    // Tested after the loop because the two chunks are accepted in either order. The rate limit
    // also keeps the later cast to int in range.
    if (!haveFormat || !haveData || channels == 0 || channels > 8 || rate == 0 || rate > 384000) return nullptr;
    const bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24);
    const bool floats = format == kFormatFloat && bits == 32;
    if (!pcm && !floats) return nullptr;
    // The format checks above leave at least 8 bits and one channel, so this is never zero. For
    // 16-bit stereo it is 4, and 10 data bytes give 2 frames with the last 2 bytes cut off.
    const std::size_t frameBytes = std::size_t(bits / 8) * channels;
    const std::size_t frames = data.size() / frameBytes;
    data = data.first(frames * frameBytes);
    if (!owner) {
        // Borrowed bytes: the clip keeps its own copy of the samples.
        std::shared_ptr<std::uint8_t[]> copy(new std::uint8_t[data.size()]);
        std::memcpy(copy.get(), data.data(), data.size());
        // The view must move to the copy, since the caller's bytes may be gone by the time data()
        // decodes them.
        data = std::span<const std::uint8_t>(copy.get(), data.size());
        owner = std::move(copy);
    }
    // Plain new is used because this constructor is private and std::make_shared could not call
    // it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), Encoded{std::move(owner), data, format, bits},
                                                    channels, static_cast<int>(rate),
                                                    static_cast<std::int64_t>(frames)));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string name, const std::filesystem::path& file) {
    // The whole file in one read: a clip is loaded on the main thread, often while a scene starts.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    // Not zeroed first: every byte is read over. The clip keeps the buffer for its samples.
    std::shared_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        size = static_cast<std::size_t>(info.st_size);
        bytes.reset(new std::uint8_t[size]);
        std::size_t have = 0;
        // A read may return fewer bytes than asked for, so it repeats until the size from fstat is
        // reached. An empty file skips the loop and is turned down by Parse.
        while (ok && have < size) {
            const ssize_t got = ::read(fd, bytes.get() + have, size - have);
            if (got < 0 && errno == EINTR) continue;
            // Zero means the file ended before its reported size, which counts as a failure just
            // as an error does.
            ok = got > 0;
            if (ok) have += static_cast<std::size_t>(got);
        }
    }
    ::close(fd);
    if (!ok) return nullptr;
    // Made before `bytes` is moved from. Moving the pointer leaves the buffer where it is, so the
    // view stays valid.
    const std::span<const std::uint8_t> view(bytes.get(), size);
    return Parse(std::move(name), view, std::move(bytes));
}

std::vector<std::uint8_t> AudioClip::ToWav() const {
    const std::vector<float>& samples = data();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 44 header bytes less 8 is 36, plus the
    // samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, static_cast<std::uint16_t>(m_channels));
    PutU32(out, static_cast<std::uint32_t>(m_frequency));
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    PutU32(out, static_cast<std::uint32_t>(m_frequency * m_channels * 2));
    PutU16(out, static_cast<std::uint16_t>(m_channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    out.resize(44 + dataBytes);
    std::uint8_t* p = out.data() + 44;
    // Clamping before scaling keeps results within -32767 to 32767, so the 16-bit cast cannot
    // overflow. The low byte is written first.
    for (float s : samples) {
        const auto v =
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)));
        *p++ = static_cast<std::uint8_t>(v);
        *p++ = static_cast<std::uint8_t>(v >> 8);
    }
    return out;
}

}  // namespace engine
