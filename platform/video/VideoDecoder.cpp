/*
 * Chooses the video backend each time a decoder is made: the factory kept in one process-wide slot
 * serves a windowed run, and the headless decoder answers when the run is headless or no factory
 * is set.
 */
#include "platform/video/VideoDecoder.h"

#include "platform/engine/Application.h"
#include "platform/engine/StaticReset.h"
#include "platform/video/HeadlessVideoDecoder.h"

namespace video {

namespace {

// A function-local static is built on first use, so code running during static initialisation can
// reach it safely in any order.
std::function<std::unique_ptr<VideoDecoder>()>& WindowedFactory() {
    static std::function<std::unique_ptr<VideoDecoder>()> factory;
    return factory;
}

const bool kReset = engine::StaticReset::Register([] { WindowedFactory() = nullptr; });

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Create() {
    if (!engine::Application::isHeadless() && WindowedFactory()) return WindowedFactory()();
    return std::make_unique<HeadlessVideoDecoder>();
}

void VideoDecoder::SetWindowedFactory(std::function<std::unique_ptr<VideoDecoder>()> factory) {
    WindowedFactory() = std::move(factory);
}

}  // namespace video
