/*
 * Switches the playing flag; here Stop and Pause act alike.
 */
#include "platform/engine/VideoPlayer.h"

namespace engine {

void VideoPlayer::Play() { m_playing = true; }

void VideoPlayer::Pause() { m_playing = false; }

void VideoPlayer::Stop() { m_playing = false; }

}  // namespace engine
