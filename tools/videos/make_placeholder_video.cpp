// Makes the placeholder promotion videos: for each line "NAME RRGGBB" of the list, a short MPEG-4
// clip in an MP4 container of a solid background with a white square sliding across it, written
// into the output folder as NAME. Encoded bit-exact, so the same list gives the same bytes.
//
// Usage: make_placeholder_video --list FILE --out DIR
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Turns a text list into small MPEG-4 clips through the FFmpeg libraries. main reads and checks
// the whole list first, then Make runs Encode for each entry into a temporary file and renames it.
// Encode sets up container, encoder and stream in the order the libraries need, then loops: Paint
// draws a frame, the encoder takes it, and WritePackets moves finished packets into the container.
// Errors travel as exceptions up to main, and the smart pointers release the library objects on
// the way.
constexpr int kWidth = 160;
// Width and height must stay even, because the colour planes are painted at exactly half of each.
constexpr int kHeight = 90;
constexpr int kFps = 15;
// 30 frames at 15 per second last two seconds. Paint divides by kFrames - 1, so this must be at
// least 2.
constexpr int kFrames = 30;
constexpr int kSquare = 24;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Entry {
    std::string name;
    Rgb colour;
};

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg calls report failure as a negative code; zero and positive results both pass, as some
// calls return a positive value on success.
void Check(int code, const std::string& what) {
    if (code < 0) throw std::runtime_error(what + ": " + AvError(code));
}

// A name is written inside the output folder only: a plain file name ending in ".mp4".
bool PlainVideoName(const std::string& name) {
    // The length test refuses a bare ".mp4" and keeps the subtraction from going below zero.
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".mp4") != 0) return false;
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return name.front() != '.';
}

// Insisting on six hex digits first means std::stoul cannot throw or accept a sign or a "0x"
// prefix. "FF8000" gives 255, 128, 0; on false, out is left as it was.
bool ParseColour(const std::string& text, Rgb& out) {
    if (text.size() != 6) return false;
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    const unsigned long value = std::stoul(text, nullptr, 16);
    out = {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
           static_cast<int>(value & 0xFF)};
    return true;
}

std::vector<Entry> ReadList(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the list " + path.string());
    std::vector<Entry> entries;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string name, colour, extra;
        // Blank lines and comment lines are skipped but still counted, so the number in an error
        // matches the line in the list.
        if (!(words >> name) || name.front() == '#') continue;
        Entry entry{name, {}};
        // Reading a third word has to fail, so trailing text on a line is an error. ParseColour
        // fills entry.colour as part of this test.
        if (!(words >> colour) || (words >> extra) || !PlainVideoName(name) || !ParseColour(colour, entry.colour))
            throw std::runtime_error(path.string() + ":" + std::to_string(number) +
                                     ": expected \"NAME.mp4 RRGGBB\", got \"" + line + "\"");
        entries.push_back(entry);
    }
    return entries;
}

// Limited-range BT.601, which decoders assume for an untagged MPEG-4 stream.
void ToYuv(Rgb c, int& y, int& u, int& v) {
    // The weights are scaled by 256 and the 128 rounds. White gives 56228 / 256 = 219, plus 16 is
    // 235, with u and v at 128; black gives 16.
    y = (66 * c.r + 129 * c.g + 25 * c.b + 128) / 256 + 16;
    u = (-38 * c.r - 74 * c.g + 112 * c.b + 128) / 256 + 128;
    v = (112 * c.r - 94 * c.g - 18 * c.b + 128) / 256 + 128;
}

// The square's left edge runs from 0 in frame 0 to 136 in frame 29, where its right edge meets the
// frame's; frame 15 gives 15 * 136 / 29 = 70. Vertically it stays on rows 33 to 56.
void Paint(AVFrame& frame, Rgb background, int index) {
    int by, bu, bv, wy, wu, wv;
    ToYuv(background, by, bu, bv);
    ToYuv({255, 255, 255}, wy, wu, wv);
    // The square crosses from the left edge to the right one over the clip.
    const int left = index * (kWidth - kSquare) / (kFrames - 1);
    const int top = (kHeight - kSquare) / 2;
    const auto inSquare = [&](int x, int y) { return x >= left && x < left + kSquare && y >= top && y < top + kSquare; };
    // Rows are stepped by linesize, not by kWidth, since a buffer row may be padded for alignment.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            frame.data[0][y * frame.linesize[0] + x] = static_cast<std::uint8_t>(inSquare(x, y) ? wy : by);
    for (int y = 0; y < kHeight / 2; ++y)
        for (int x = 0; x < kWidth / 2; ++x) {
            // One colour sample covers a 2x2 block of pixels; the block's top left pixel decides
            // its colour.
            const bool white = inSquare(2 * x, 2 * y);
            frame.data[1][y * frame.linesize[1] + x] = static_cast<std::uint8_t>(white ? wu : bu);
            frame.data[2][y * frame.linesize[2] + x] = static_cast<std::uint8_t>(white ? wv : bv);
        }
}

struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
// Freeing the context does not close its file, so that is done first. pb is still null if Encode
// throws before opening the file.
struct OutputFree {
    void operator()(AVFormatContext* f) const {
        if (f->pb) avio_closep(&f->pb);
        avformat_free_context(f);
    }
};

void WritePackets(AVCodecContext& codec, AVFormatContext& output, AVStream& stream, AVPacket& packet) {
    for (;;) {
        const int got = avcodec_receive_packet(&codec, &packet);
        // EAGAIN means the encoder wants another frame, EOF that it is drained after the flush;
        // neither is an error.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
        Check(got, "encoding");
        // Each frame lasts one tick; without it the container's length would leave out the last.
        if (packet.duration == 0) packet.duration = 1;
        // The muxer may replace the stream's time base when the header is written, so times are
        // converted from 1/15 second ticks. In a 1/15360 base, one tick would become 1024.
        av_packet_rescale_ts(&packet, codec.time_base, stream.time_base);
        packet.stream_index = stream.index;
        // This call takes over the packet's data and leaves the packet blank, so the same one can
        // be filled again on the next pass.
        Check(av_interleaved_write_frame(&output, &packet), "writing a packet");
    }
}

void Encode(const Entry& entry, const fs::path& path) {
    const AVCodec* encoder = avcodec_find_encoder_by_name("mpeg4");
    if (!encoder) throw std::runtime_error("this libavcodec has no mpeg4 encoder");

    AVFormatContext* raw = nullptr;
    Check(avformat_alloc_output_context2(&raw, nullptr, "mp4", path.string().c_str()), "making the container");
    std::unique_ptr<AVFormatContext, OutputFree> output(raw);
    output->flags |= AVFMT_FLAG_BITEXACT;

    std::unique_ptr<AVCodecContext, CodecFree> codec(avcodec_alloc_context3(encoder));
    codec->width = kWidth;
    codec->height = kHeight;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = {1, kFps};
    codec->framerate = {kFps, 1};
    codec->gop_size = kFps;
    // A fixed, fine quantiser keeps the flat colours close to the list's.
    codec->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
    codec->global_quality = FF_QP2LAMBDA * 2;
    // Such a container keeps the codec headers in its own header rather than in the packets. The
    // flag has to be set before the encoder is opened.
    if (output->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(codec.get(), encoder, nullptr), "opening the mpeg4 encoder");

    AVStream* stream = avformat_new_stream(output.get(), nullptr);
    if (!stream) throw std::runtime_error("cannot add a video stream");
    stream->time_base = codec->time_base;
    // Copied after opening, when the encoder has produced the header data that the container
    // needs.
    Check(avcodec_parameters_from_context(stream->codecpar, codec.get()), "copying the codec parameters");
    Check(avio_open(&output->pb, path.string().c_str(), AVIO_FLAG_WRITE), "opening " + path.string());
    AVDictionary* options = nullptr;
    av_dict_set(&options, "fflags", "+bitexact", 0);
    const int header = avformat_write_header(output.get(), &options);
    // Freed before the result is checked, so a throw does not leak the dictionary.
    av_dict_free(&options);
    Check(header, "writing the header");

    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    frame->format = codec->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    Check(av_frame_get_buffer(frame.get(), 0), "allocating a frame");
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    for (int i = 0; i < kFrames; ++i) {
        // The encoder may still hold a reference to the previous picture; this gives the frame a
        // fresh buffer in that case, so that painting does not alter it.
        Check(av_frame_make_writable(frame.get()), "preparing a frame");
        Paint(*frame, entry.colour, i);
        // Counted in codec time base ticks, so frame 15 is shown at one second.
        frame->pts = i;
        Check(avcodec_send_frame(codec.get(), frame.get()), "encoding a frame");
        WritePackets(*codec, *output, *stream, *packet);
    }
    // A null frame tells the encoder that no more input follows. The packets it still holds must
    // be written before the trailer.
    Check(avcodec_send_frame(codec.get(), nullptr), "flushing the encoder");
    WritePackets(*codec, *output, *stream, *packet);
    Check(av_write_trailer(output.get()), "writing the trailer");
}

// Encodes beside the target and renames, so an interrupted build never leaves half a video.
void Make(const Entry& entry, const fs::path& folder) {
    const fs::path target = folder / entry.name;
    // Being in the same folder keeps the later rename within one file system.
    const fs::path partial = folder / (entry.name + ".partial.mp4");
    try {
        Encode(entry, partial);
    } catch (...) {
        // The error code overload does not throw when removal fails, so the encoding error is the
        // one that reaches main.
        std::error_code ignored;
        fs::remove(partial, ignored);
        throw;
    }
    // Encode has returned, so its file is already closed. An existing video of that name is
    // replaced.
    fs::rename(partial, target);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path list, out;
    // Arguments are taken in pairs; a last flag without a value is ignored and leads to the usage
    // message if its path is still empty.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--list") list = argv[i + 1];
        else if (flag == "--out") out = argv[i + 1];
    }
    if (list.empty() || out.empty()) {
        std::fprintf(stderr, "usage: make_placeholder_video --list FILE --out DIR\n");
        return 2;
    }
    try {
        av_log_set_level(AV_LOG_ERROR);
        fs::create_directories(out);
        // The list is parsed in full before the first clip is made, so a bad line stops the run
        // with no video written.
        for (const Entry& entry : ReadList(list)) Make(entry, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_placeholder_video: %s\n", e.what());
        return 1;
    }
    return 0;
}
