/*
 * Fills an RGB picture from an installed screen reader, or with a flat colour, and encodes it as
 * PNG in memory. The reader is shared by all textures and dropped on a static reset.
 */
#include "platform/engine/Texture2D.h"

#include <stb_image_write.h>

#include <algorithm>
#include <utility>

#include "platform/engine/StaticReset.h"

namespace engine {

namespace {

Texture2D::ScreenReader& Reader() {
    static Texture2D::ScreenReader reader;
    return reader;
}

const bool g_reset = StaticReset::Register([] { Reader() = nullptr; });

// The headless picture: the field's green, so a shared capture reads as the game's.
constexpr std::uint8_t kFlat[3] = {52, 120, 60};

// The encoder's write callback: it appends each piece to the vector that EncodeToPNG passes as
// context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Texture2D::Texture2D(int width, int height)
    : m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 3) {}

void Texture2D::SetScreenReader(ScreenReader reader) { Reader() = std::move(reader); }

void Texture2D::ReadScreenPixels() {
    if (Reader() && Reader()(m_width, m_height, m_pixels)) return;
    // Also overwrites whatever a failing reader had already written. The buffer is a multiple of
    // three bytes long, so the last copy stops exactly at its end.
    for (std::size_t i = 0; i < m_pixels.size(); i += 3) std::copy(kFlat, kFlat + 3, m_pixels.begin() + i);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> png;
    if (m_width == 0 || m_height == 0) return png;
    // The last argument is the row stride: rows are packed, so 100 pixels take 300 bytes.
    if (stbi_write_png_to_func(AppendBytes, &png, m_width, m_height, 3, m_pixels.data(), m_width * 3) == 0)
        png.clear();
    return png;
}

}  // namespace engine
