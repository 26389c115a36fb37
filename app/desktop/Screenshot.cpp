/*
 * Reads the pixels of the current framebuffer as tightly packed RGB, top row first, and can write
 * them to a PNG file.
 */
#include "app/desktop/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <vector>

#include "app/desktop/Gl.h"

namespace app::desktop {

// Returns false without touching the buffer if a size is not positive or the buffer is too small;
// a larger one is filled only at its start.
bool ReadFramebuffer(int width, int height, std::span<std::uint8_t> rgb) {
    if (width <= 0 || height <= 0) return false;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    if (rgb.size() < row * static_cast<std::size_t>(height)) return false;
    // With GL's default alignment of 4, a row 5 pixels wide would take 16 bytes instead of 15 and
    // overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    // GL's first row is the bottom one; a picture's is the top.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rgb.begin() + static_cast<std::ptrdiff_t>(top * row),
                         rgb.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         rgb.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    return true;
}

bool WriteScreenshot(const std::string& path, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the window has no pixels";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> pixels(row * height);
    ReadFramebuffer(width, height, pixels);
    // This setting is global to stb, and the rows are already in picture order.
    stbi_flip_vertically_on_write(0);
    if (stbi_write_png(path.c_str(), width, height, 3, pixels.data(), static_cast<int>(row)) == 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace app::desktop
