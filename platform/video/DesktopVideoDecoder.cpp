/*
 * Decodes on a worker thread and hands finished pictures to the thread that calls TakeFrame. Open
 * prepares the codec and starts the worker; Decode reads packets, Drain collects the frames they
 * yield, and Queue converts each to RGBA and appends it to m_ready. While the worker runs, m_mutex
 * guards m_ready, m_spare and m_stop, which both threads use. Frame times keep growing from one
 * loop to the next, so the played time passed in must not be wound back at the end of the video.
 */
#include "platform/video/DesktopVideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <utility>

#include "platform/engine/Texture.h"

namespace video {

namespace {

// Played time and frame times are sums of floats and doubles; a frame this close is due.
constexpr double kDueSlack = 1e-4;

}  // namespace

DesktopVideoDecoder::~DesktopVideoDecoder() { Close(); }

bool DesktopVideoDecoder::Open(const std::string& path, VideoInfo& info, std::string& error) {
    // Lets an open decoder be reused for another file. Failures after the container has opened
    // also go through Close, which frees whatever had been created by then.
    Close();
    if (!m_container.Open(path, error)) return false;
    // Some containers leave the codec's parameters (the picture size among them) to a look at the
    // first packets.
    if (const int code = avformat_find_stream_info(m_container.format(), nullptr); code < 0) {
        error = Container::ErrorText(code);
        Close();
        return false;
    }
    const AVStream& stream = *m_container.format()->streams[m_container.streamIndex()];
    const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!decoder) {
        error = "no decoder for its video codec";
        Close();
        return false;
    }
    m_codec = avcodec_alloc_context3(decoder);
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    // A failed allocation is turned into an error code, so it shares the error path below with
    // codec failures.
    int code = m_codec && m_frame && m_packet ? avcodec_parameters_to_context(m_codec, stream.codecpar) : AVERROR(ENOMEM);
    // The worker is the decoding thread; the codec's own threads would only add latency here.
    if (code >= 0) {
        m_codec->thread_count = 1;
        code = avcodec_open2(m_codec, decoder, nullptr);
    }
    if (code < 0) {
        error = Container::ErrorText(code);
        Close();
        return false;
    }
    m_length = m_container.info().length;
    // Streams need not begin at timestamp 0; this offset is subtracted in Queue so that playback
    // does.
    m_start = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
    info = {m_length, stream.codecpar->width, stream.codecpar->height};
    // The thread starts last because it reads the codec, container, length and start without a
    // lock.
    m_stop = false;
    m_worker = std::thread([this] { Decode(); });
    return true;
}

// Also works on a decoder that was never opened or only partly set up: an unstarted thread is not
// joinable, and the free functions accept null. The worker must be joined before the rest is
// freed, since it uses all of it.
void DesktopVideoDecoder::Close() {
    if (m_worker.joinable()) {
        {
            // Set under the mutex so that the worker cannot test the condition, miss the
            // notification and then sleep for good, which would hang the join.
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_room.notify_all();
        m_worker.join();
    }
    m_ready.clear();
    m_stop = false;
    // This call takes the pointer by value, so it is cleared by hand; the av_ and avcodec_ calls
    // below clear theirs.
    sws_freeContext(m_scale);
    m_scale = nullptr;
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_codec);
    m_container.Close();
}

// Returning ends the thread: on a stop, a read error, a failed seek or a pass without pictures.
// Frames already queued can still be taken afterwards.
void DesktopVideoDecoder::Decode() {
    AVFormatContext* format = m_container.format();
    const int index = m_container.streamIndex();
    int loop = 0;
    int framesThisLoop = 0;
    for (;;) {
        const int read = av_read_frame(format, m_packet);
        if (read == AVERROR_EOF) {
            // The end: take the frames the decoder still holds, then start over from the top.
            avcodec_send_packet(m_codec, nullptr);
            if (!Drain(loop, framesThisLoop)) return;
            // A file whose pass yields no picture would spin here for ever.
            if (framesThisLoop == 0) return;
            if (av_seek_frame(format, index, m_start, AVSEEK_FLAG_BACKWARD) < 0) return;
            // The null packet sent at the end put the codec into draining, where it takes no more
            // input; flushing makes it accept packets again.
            avcodec_flush_buffers(m_codec);
            ++loop;
            framesThisLoop = 0;
            continue;
        }
        if (read < 0) return;
        bool going = true;
        // A damaged packet is skipped; the next key frame brings the picture back.
        if (m_packet->stream_index == index && avcodec_send_packet(m_codec, m_packet) >= 0)
            going = Drain(loop, framesThisLoop);
        // Reached for packets of other streams too, whose data must be released just the same.
        av_packet_unref(m_packet);
        if (!going) return;
    }
}

// A negative result ends the loop, whether the codec wants more input or is fully drained. The
// check after it notices a stop even when no frame came out, as with packets that only fill the
// codec.
bool DesktopVideoDecoder::Drain(int loop, int& frames) {
    while (avcodec_receive_frame(m_codec, m_frame) >= 0) {
        const bool queued = Queue(*m_frame, loop);
        av_frame_unref(m_frame);
        if (!queued) return false;
        ++frames;
    }
    std::lock_guard lock(m_mutex);
    return !m_stop;
}

bool DesktopVideoDecoder::Queue(const AVFrame& decoded, int loop) {
    const AVStream& stream = *m_container.format()->streams[m_container.streamIndex()];
    const std::int64_t pts = decoded.best_effort_timestamp != AV_NOPTS_VALUE ? decoded.best_effort_timestamp : m_start;
    Frame frame;
    // With a length of 10 s, loop 2, a start of 500 and a time base of 1/1000, timestamp 1500
    // gives 20 + 1 = 21 s.
    frame.time = loop * m_length + static_cast<double>(pts - m_start) * av_q2d(stream.time_base);
    frame.width = decoded.width;
    frame.height = decoded.height;
    {
        // The lock covers only the buffer exchange; the conversion runs without it, so TakeFrame
        // is not held up by it.
        std::lock_guard lock(m_mutex);
        if (!m_spare.empty()) {
            frame.rgba = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    frame.rgba.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4);
    // The same context is returned while size and pixel format stay the same, and a new one is
    // made when they change.
    m_scale = sws_getCachedContext(m_scale, decoded.width, decoded.height, static_cast<AVPixelFormat>(decoded.format),
                                   decoded.width, decoded.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                   nullptr);
    if (!m_scale) return false;
    std::uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {frame.width * 4, 0, 0, 0};
    sws_scale(m_scale, decoded.data, decoded.linesize, 0, decoded.height, planes, strides);

    std::unique_lock lock(m_mutex);
    // Holds the worker back once four frames are waiting, until TakeFrame makes room or Close asks
    // for a stop.
    m_room.wait(lock, [this] { return m_stop || m_ready.size() < kQueued; });
    if (m_stop) return false;
    m_ready.push_back(std::move(frame));
    return true;
}

std::optional<double> DesktopVideoDecoder::TakeFrame(double playedSeconds, engine::Texture& texture) {
    Frame newest;
    bool found = false;
    {
        std::lock_guard lock(m_mutex);
        // Skips to the newest due frame: with frames at 0.00, 0.04 and 0.08 and a played time of
        // 0.05, the first gives its buffer back, the second is shown and the third stays queued.
        while (!m_ready.empty() && m_ready.front().time <= playedSeconds + kDueSlack) {
            if (found) m_spare.push_back(std::move(newest.rgba));
            newest = std::move(m_ready.front());
            m_ready.pop_front();
            found = true;
        }
    }
    if (!found) return std::nullopt;
    // Waking one thread is enough, as the worker alone waits here. The texture is filled outside
    // the lock so that the worker can go on meanwhile.
    m_room.notify_one();
    texture.SetPixels(newest.width, newest.height, newest.rgba);
    std::lock_guard lock(m_mutex);
    m_spare.push_back(std::move(newest.rgba));
    return newest.time;
}

}  // namespace video
