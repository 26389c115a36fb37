#include "platform/engine/VideoPlayer.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/video/VideoDecoder.h"

namespace engine {

namespace {

// Ends raised in one step at most; past them a long stall is folded into the video at once, so a
// very short video cannot hold up the frame.
constexpr int kMaxEndsPerStep = 16;

}  // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Play() {
    if (m_playing && url == m_openedUrl) {
        m_paused = false;
        return;
    }
    Stop();
    if (!m_decoder) m_decoder = video::VideoDecoder::Create();
    video::VideoInfo info;
    std::string error;
    if (!m_decoder->Open(url, info, error)) {
        Log::Error("VideoPlayer: cannot open " + url + " (" + error + ")", this);
        m_length = 0;
        return;
    }
    m_openedUrl = url;
    m_length = info.length;
    m_playing = true;
    ShowDueFrame();
}

void VideoPlayer::Pause() {
    if (m_playing) m_paused = true;
}

void VideoPlayer::Stop() {
    m_playing = false;
    m_paused = false;
    m_position = 0;
    m_played = 0;
    m_openedUrl.clear();
    if (m_decoder) m_decoder->Close();
}

// Like sounds, the interface's videos go on while the game's time is frozen.
void VideoPlayer::Update() { Advance(Time::unscaledDeltaTime()); }

void VideoPlayer::Advance(double seconds) {
    if (!isPlaying() || seconds <= 0) return;
    m_position += seconds;
    m_played += seconds;
    int ends = 0;
    while (m_playing && m_position >= m_length) {
        if (!isLooping) Stop();
        else if (++ends < kMaxEndsPerStep) m_position -= m_length;
        else m_position = std::fmod(m_position, m_length);
        // A handler may stop, pause or start another video; the loop goes on from what it left.
        loopPointReached.Raise(*this);
    }
    if (isPlaying()) ShowDueFrame();
}

void VideoPlayer::ShowDueFrame() {
    if (!m_picture) m_picture = std::make_shared<Texture>();
    if (m_decoder->TakeFrame(m_played, *m_picture)) m_texture = m_picture;
}

}  // namespace engine
