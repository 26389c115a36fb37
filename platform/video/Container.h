// An opened video file for the decoding backend: the demuxer's context with its first video stream
// found. Opening reads the container's header only; no frame is decoded.
#pragma once

#include <string>

#include "platform/video/VideoDecoder.h"

struct AVFormatContext;

namespace video {

class Container {
public:
    Container() = default;
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // False, with the reason in `error`, when the file cannot be opened, holds no video stream or
    // gives no length. The picture size is what the header tells without decoding, maybe 0.
    bool Open(const std::string& path, std::string& error);
    void Close();

    AVFormatContext* format() const { return m_format; }
    int streamIndex() const { return m_stream; }
    const VideoInfo& info() const { return m_info; }

    // libav's text for an error code.
    static std::string ErrorText(int code);

private:
    AVFormatContext* m_format = nullptr;
    int m_stream = -1;
    VideoInfo m_info;
};

}  // namespace video
