// Saves what the current framebuffer shows as a PNG file.
#pragma once

#include <string>

namespace app::desktop {

// Reads `width` x `height` pixels from the framebuffer; false (with the reason) when the file
// cannot be written.
bool WriteScreenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace app::desktop
