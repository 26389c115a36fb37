/*
 * Takes the length from the MP4 header alone and reports the picture size as 0 by 0.
 */
#include "platform/video/HeadlessVideoDecoder.h"

#include "platform/video/Mp4Header.h"

namespace video {

bool HeadlessVideoDecoder::Open(const std::string& path, VideoInfo& info, std::string& error) {
    const auto seconds = ReadMp4Length(path, error);
    if (!seconds) return false;
    info = {*seconds, 0, 0};
    return true;
}

}  // namespace video
