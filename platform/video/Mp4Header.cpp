/*
 * Finds a video's length without a media library. ReadMp4Length steps over the top-level boxes of
 * the stream, loads only the movie box into memory and gives it to Walk, which descends into the
 * tracks and notes what it sees in Found. A length is returned only when there is both a video
 * track and a duration above zero.
 */
#include "platform/video/Mp4Header.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <vector>

namespace video {

namespace {

// The header of an MP4 made for a phone is a few kilobytes; anything this large is not ours.
constexpr std::uint64_t kMaxMoov = 16u << 20;
// Bounds the recursion on nested boxes. The normal path needs little: a "trak" is met at depth 0,
// its "mdia" at 1 and the "hdlr" at 2.
constexpr int kMaxDepth = 8;

// Reads big-endian bytes: 00 00 03 E8 gives 1000. The casts come before the shifts because a
// promoted int could overflow into its sign bit.
std::uint32_t Be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

std::uint64_t Be64(const std::uint8_t* p) { return static_cast<std::uint64_t>(Be32(p)) << 32 | Be32(p + 4); }

bool Is(const std::uint8_t* type, const char (&name)[5]) {
    return type[0] == name[0] && type[1] == name[1] && type[2] == name[2] && type[3] == name[3];
}

// A negative length means that no movie header with a usable time scale was met.
struct Found {
    double seconds = -1;
    bool video = false;
};

// Walks the boxes in [begin, end) of the movie box for its header and a video track's handler.
void Walk(const std::uint8_t* begin, const std::uint8_t* end, int depth, Found& found) {
    while (end - begin >= 8) {
        std::uint64_t size = Be32(begin);
        const std::uint8_t* type = begin + 4;
        std::size_t header = 8;
        // Size 1 means that the real size follows the type as 64 bits, and 0 that the box runs to
        // the end of its parent.
        if (size == 1) {
            if (end - begin < 16) return;
            size = Be64(begin + 8);
            header = 16;
        } else if (size == 0) {
            size = static_cast<std::uint64_t>(end - begin);
        }
        // A size below the header's would keep the walk from advancing properly, and one beyond
        // the range would lead past the buffer. What was found before stays in place.
        if (size < header || size > static_cast<std::uint64_t>(end - begin)) return;
        const std::uint8_t* body = begin + header;
        const std::uint8_t* next = begin + size;
        const auto length = static_cast<std::size_t>(next - body);
        if (Is(type, "mvhd") && length >= 4) {
            // Version 1 carries 64-bit times: creation, modification, time scale, duration.
            const bool wide = body[0] == 1;
            // Version 0 has 32-bit times after four bytes of version and flags, so the scale sits
            // at 12 and the duration at 16. A scale of 600 and a duration of 9000 give 15 seconds.
            if (length >= (wide ? 32u : 20u)) {
                const std::uint32_t scale = Be32(body + (wide ? 20 : 12));
                const std::uint64_t duration = wide ? Be64(body + 24) : Be32(body + 16);
                if (scale > 0) found.seconds = static_cast<double>(duration) / scale;
            }
        } else if (Is(type, "hdlr") && length >= 12) {
            // The handler type follows four bytes of version and flags and four more bytes.
            if (Is(body + 8, "vide")) found.video = true;
        } else if ((Is(type, "trak") || Is(type, "mdia")) && depth < kMaxDepth) {
            Walk(body, next, depth + 1, found);
        }
        begin = next;
    }
}

}  // namespace

std::optional<double> ReadMp4Length(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    return ReadMp4Length(in, error);
}

std::optional<double> ReadMp4Length(std::istream& in, std::string& error) {
    // The top-level boxes: skip to the movie box, wherever it sits.
    bool sawFileType = false;
    for (;;) {
        std::uint8_t head[16];
        if (!in.read(reinterpret_cast<char*>(head), 8)) break;
        std::uint64_t size = Be32(head);
        std::uint64_t header = 8;
        if (size == 1) {
            if (!in.read(reinterpret_cast<char*>(head + 8), 8)) break;
            size = Be64(head + 8);
            header = 16;
        }
        if (Is(head + 4, "ftyp")) sawFileType = true;
        else if (!sawFileType) break;
        if (size == 0 || size < header) break;
        if (Is(head + 4, "moov")) {
            // Tested before the allocation, so a size claimed by the file cannot demand unlimited
            // memory.
            if (size - header > kMaxMoov) break;
            std::vector<std::uint8_t> moov(static_cast<std::size_t>(size - header));
            if (!in.read(reinterpret_cast<char*>(moov.data()), static_cast<std::streamsize>(moov.size()))) break;
            Found found;
            Walk(moov.data(), moov.data() + moov.size(), 0, found);
            if (!found.video) {
                error = "no video track";
                return std::nullopt;
            }
            if (!(found.seconds > 0)) {
                error = "no length in the movie header";
                return std::nullopt;
            }
            return found.seconds;
        }
        // The skip distance must fit the signed offset type, or the cast below could turn it
        // negative and move backwards.
        if (size - header > static_cast<std::uint64_t>(std::numeric_limits<std::streamoff>::max())) break;
        in.seekg(static_cast<std::streamoff>(size - header), std::ios::cur);
        if (!in) break;
    }
    error = sawFileType ? "no movie header" : "not an MP4 file";
    return std::nullopt;
}

}  // namespace video
