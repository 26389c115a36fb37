// The headless backend: reads a video's length from its MP4 header and decodes nothing,
// so a headless run plays videos by time alone and shows no picture.
#pragma once

#include "platform/video/VideoDecoder.h"

namespace video {

class HeadlessVideoDecoder final : public VideoDecoder {
public:
    bool Open(const std::string& path, VideoInfo& info, std::string& error) override;
    void Close() override {}
    std::optional<double> TakeFrame(double /*playedSeconds*/, engine::Texture& /*texture*/) override {
        return std::nullopt;
    }
};

}  // namespace video
