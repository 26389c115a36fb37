// A video player on an object: plays the file at `url` by engine time, once or looping, and shows
// it through a texture that is updated in place as frames come due. Headless it plays by time with
// no picture, so a headless run replays exactly; in a window the frames come from a decoder thread.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Texture.h"

namespace video {
class VideoDecoder;
}

namespace engine {

class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // The file to play; a change takes effect at the next Play.
    std::string url;
    bool isLooping = false;

    // Opens `url` and plays it from the start, or goes on where a pause held the same file. A file
    // that cannot be opened is logged and leaves the player stopped.
    void Play();
    // Holds the position and the picture; Play goes on from there.
    void Pause();
    // Back to the start, the file let go; the texture keeps the last picture.
    void Stop();
    // Started and neither paused, stopped nor ended.
    bool isPlaying() const { return m_playing && !m_paused; }
    // Seconds into the video.
    double time() const { return m_position; }
    // Seconds the opened video lasts; 0 before a file was opened.
    double length() const { return m_length; }

    // The picture, the same texture for the player's life, its change count moving with each new
    // frame; null until the first frame arrives (always, headless).
    std::shared_ptr<const Texture> texture() const { return m_texture; }

    // Raised each time the end is reached, looping or not; a player that does not loop has stopped
    // by then, so a handler may start the next video at once.
    Event<VideoPlayer&> loopPointReached;

    void Update() override;
    // Moves playback on by `seconds`; the engine does this once a frame with its unscaled delta.
    void Advance(double seconds);

private:
    void ShowDueFrame();

    std::unique_ptr<video::VideoDecoder> m_decoder;
    // The picture being filled, and the same once it holds a frame (what texture() hands out).
    std::shared_ptr<Texture> m_picture;
    std::shared_ptr<Texture> m_texture;
    std::string m_openedUrl;
    bool m_playing = false;
    bool m_paused = false;
    double m_position = 0;
    // Time played since the open, every loop counted: the decoder's clock.
    double m_played = 0;
    double m_length = 0;
};

}  // namespace engine
