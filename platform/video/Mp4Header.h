// Reads a video's length from an MP4 (ISO base media) file's header boxes alone: the movie
// header's duration and time scale, once a video track is seen. Headless runs need nothing more,
// and this keeps them free of the codec libraries. Bounded reads; hostile bytes only fail.
#pragma once

#include <istream>
#include <optional>
#include <string>

namespace video {

// The length in seconds, or nothing with the reason in `error`: not readable, not MP4, no video
// track, no length.
std::optional<double> ReadMp4Length(const std::string& path, std::string& error);
// The same from the file's bytes in `in`, read from its start.
std::optional<double> ReadMp4Length(std::istream& in, std::string& error);

}  // namespace video
