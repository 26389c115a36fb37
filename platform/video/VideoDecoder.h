// The video backend under the engine's video player: it opens a file and, where pictures are
// wanted, hands over decoded frames as the player's clock reaches them. Headless runs only need a
// video's length (playback goes by time); a window, offscreen too, decodes the pictures.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Texture;
}

namespace video {

struct VideoInfo {
    // Seconds, as the container gives it; always above 0 for an opened video.
    double length = 0;
    // The picture's size; 0 where it is not known without decoding (headless).
    int width = 0;
    int height = 0;
};

class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;

    // Opens `path` to play from its start, closing what was open; false, with the reason in
    // `error`, when it cannot be read as a video.
    virtual bool Open(const std::string& path, VideoInfo& info, std::string& error) = 0;
    // Stops decoding and lets the file go.
    virtual void Close() = 0;
    // When a frame newer than the last one taken is due by `playedSeconds` (time played since the
    // open, every loop counted, so it only grows), puts the newest such frame into `texture` and
    // returns its time on that clock. Never waits for decoding.
    virtual std::optional<double> TakeFrame(double playedSeconds, engine::Texture& texture) = 0;

    // The backend for this run: lengths only headless, decoded frames in a window.
    static std::unique_ptr<VideoDecoder> Create();
    // The decoding backend, set by the desktop player as it opens its window: the codec libraries
    // come with it, so a headless run never loads them.
    static void SetWindowedFactory(std::function<std::unique_ptr<VideoDecoder>()> factory);
};

}  // namespace video
