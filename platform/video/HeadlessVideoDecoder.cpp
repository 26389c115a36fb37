#include "platform/video/HeadlessVideoDecoder.h"

#include "platform/video/Container.h"

namespace video {

bool HeadlessVideoDecoder::Open(const std::string& path, VideoInfo& info, std::string& error) {
    // The length is all playback needs, so the file is let go at once.
    Container container;
    if (!container.Open(path, error)) return false;
    info = container.info();
    return true;
}

}  // namespace video
