// Reads what the current framebuffer shows: into memory (the engine's screen captures) or as a PNG
// file (--screenshot).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace app::desktop {

// Reads `width` x `height` pixels from (0, 0) of the framebuffer as RGB, top row first; false when
// the buffer does not hold that many bytes or the size is empty.
bool ReadFramebuffer(int width, int height, std::span<std::uint8_t> rgb);

// Reads `width` x `height` pixels from the framebuffer; false (with the reason) when the file
// cannot be written.
bool WriteScreenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace app::desktop
