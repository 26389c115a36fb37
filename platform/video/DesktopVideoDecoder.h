// The windowed backend: decodes a video's frames to RGBA on a worker thread of its own, a few
// frames ahead of the player's clock, and rewinds at the end so a looping video never waits. The
// main thread only takes the newest frame that is due; it never waits for the worker.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/video/Container.h"
#include "platform/video/VideoDecoder.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace video {

class DesktopVideoDecoder final : public VideoDecoder {
public:
    // Frames decoded ahead of the clock at most: enough to ride out a slow frame, little memory.
    static constexpr std::size_t kQueued = 4;

    DesktopVideoDecoder() = default;
    ~DesktopVideoDecoder() override;
    DesktopVideoDecoder(const DesktopVideoDecoder&) = delete;
    DesktopVideoDecoder& operator=(const DesktopVideoDecoder&) = delete;

    bool Open(const std::string& path, VideoInfo& info, std::string& error) override;
    void Close() override;
    std::optional<double> TakeFrame(double playedSeconds, engine::Texture& texture) override;

private:
    struct Frame {
        double time = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    // The worker's loop: read, decode, convert, queue; at the end rewind and go on.
    void Decode();
    // Queues every frame the decoder has ready, counting them into `frames`; false once asked to
    // stop.
    bool Drain(int loop, int& frames);
    bool Queue(const AVFrame& decoded, int loop);

    // Owned by the worker while it runs, by Open and Close otherwise.
    Container m_container;
    AVCodecContext* m_codec = nullptr;
    SwsContext* m_scale = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    double m_length = 0;
    std::int64_t m_start = 0;

    std::mutex m_mutex;
    std::condition_variable m_room;
    std::deque<Frame> m_ready;
    // Pixel buffers taken back from shown frames, so a steady playback allocates nothing.
    std::vector<std::vector<std::uint8_t>> m_spare;
    bool m_stop = false;
    std::thread m_worker;
};

}  // namespace video
