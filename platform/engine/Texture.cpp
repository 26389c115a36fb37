/*
 * Keeps an RGBA picture whose byte count matches its size, four bytes a pixel, zero-filled at
 * first.
 */
#include "platform/engine/Texture.h"

#include <cstddef>

namespace engine {

Texture::Texture(int width, int height)
    : m_width(width > 0 ? width : 0),
      m_height(height > 0 ? height : 0),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0) {}

bool Texture::SetPixels(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width < 0 || height < 0) return false;
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return false;
    m_width = width;
    m_height = height;
    m_pixels.assign(rgba.begin(), rgba.end());
    // Counted even when the new bytes equal the old ones; refused calls have returned above.
    ++m_changes;
    return true;
}

}  // namespace engine
