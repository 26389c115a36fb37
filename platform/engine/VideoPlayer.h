// Stand-in: the engine's video player component as the cross-promotion player drives it: a source
// path, looping, play, pause, stop, whether it plays, the picture and the end-of-loop event. It
// decodes nothing and never advances on its own: it plays from Play until Stop or Pause, has no
// picture and a length of 0, and loopPointReached is raised only by whoever drives it.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Texture.h"

namespace engine {

class VideoPlayer : public Component {
public:
    std::string url;
    bool isLooping = false;

    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return m_playing; }
    std::shared_ptr<const Texture> texture() const { return m_texture; }
    // Seconds.
    double length() const { return 0; }

    // Raised at each end of the video; a player that does not loop stops there.
    Event<VideoPlayer&> loopPointReached;

private:
    bool m_playing = false;
    std::shared_ptr<const Texture> m_texture;
};

}  // namespace engine
