// A picture in memory: width x height pixels of 24-bit RGB, top row first, without mipmaps. It can
// take the screen's pixels (from the backend that shows the frame) and be encoded as PNG.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {

class Texture2D {
public:
    // Fills `rgb` (width x height x 3 bytes, top row first) with what the screen shows; false when it
    // cannot.
    using ScreenReader = std::function<bool(int width, int height, std::span<std::uint8_t> rgb)>;

    Texture2D(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::span<const std::uint8_t> pixels() const { return m_pixels; }

    // Reads the screen from (0, 0) over the texture's size. Without a backend reader (headless), or
    // when it fails, the texture becomes one flat colour, so a capture is always a whole picture.
    void ReadScreenPixels();
    // The picture as a PNG file's bytes; empty when it cannot be encoded.
    std::vector<std::uint8_t> EncodeToPNG() const;

    // Set by the backend that draws into a window (null: none).
    static void SetScreenReader(ScreenReader reader);

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace engine
