#include "platform/video/Container.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

namespace video {

Container::~Container() { Close(); }

std::string Container::ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

bool Container::Open(const std::string& path, std::string& error) {
    Close();
    // libav would write its own complaints to stderr; the player logs the reason in its words.
    av_log_set_level(AV_LOG_QUIET);
    // Sources are files: a path from downloaded data must not make the demuxer fetch from the
    // network or run another protocol.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int code = avformat_open_input(&m_format, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (code < 0) {
        m_format = nullptr;
        error = ErrorText(code);
        return false;
    }
    m_stream = -1;
    for (unsigned i = 0; i < m_format->nb_streams; ++i)
        if (m_format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            m_stream = static_cast<int>(i);
            break;
        }
    if (m_stream < 0) {
        Close();
        error = "no video stream";
        return false;
    }
    const AVStream& stream = *m_format->streams[m_stream];
    double length = 0;
    if (stream.duration > 0) length = static_cast<double>(stream.duration) * av_q2d(stream.time_base);
    else if (m_format->duration > 0) length = static_cast<double>(m_format->duration) / AV_TIME_BASE;
    if (!(length > 0)) {
        Close();
        error = "no length in the container";
        return false;
    }
    m_info = {length, stream.codecpar->width, stream.codecpar->height};
    return true;
}

void Container::Close() {
    if (m_format) avformat_close_input(&m_format);
    m_format = nullptr;
    m_stream = -1;
    m_info = {};
}

}  // namespace video
