// A picture the engine draws from: width x height pixels of 32-bit RGBA, top row first. Whoever
// fills it (a video decoder, a test) replaces the pixels whole; each replacement raises the change
// count, so a backend that keeps a GPU copy uploads again only when the count moved.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Texture {
public:
    Texture() = default;
    Texture(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::span<const std::uint8_t> pixels() const { return m_pixels; }
    std::uint64_t changeCount() const { return m_changes; }

    // Takes `rgba` (width x height x 4 bytes) as the new picture; false, changing nothing, when the
    // size is negative or the bytes do not match it.
    bool SetPixels(int width, int height, std::span<const std::uint8_t> rgba);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
    std::uint64_t m_changes = 0;
};

}  // namespace engine
