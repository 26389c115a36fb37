#include "platform/video/VideoDecoder.h"

#include "platform/engine/Application.h"
#include "platform/video/DesktopVideoDecoder.h"
#include "platform/video/HeadlessVideoDecoder.h"

namespace video {

std::unique_ptr<VideoDecoder> VideoDecoder::Create() {
    if (engine::Application::isHeadless()) return std::make_unique<HeadlessVideoDecoder>();
    return std::make_unique<DesktopVideoDecoder>();
}

}  // namespace video
