// Feeds arbitrary bytes to the headless video backend's MP4 header reader. It either refuses them
// with a reason or gives a length above zero; it never reads outside the bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/video/Mp4Header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto seconds = video::ReadMp4Length(in, error);
    if (seconds && !(*seconds > 0 && std::isfinite(*seconds))) std::abort();
    if (!seconds && error.empty()) std::abort();
    return 0;
}
