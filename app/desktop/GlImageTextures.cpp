/*
 * Uploads images to the GPU when first asked for and caches their texture names by address. Get
 * uploads again when the change count has moved and stamps the entry with the current frame;
 * EndFrame advances the frame and frees entries whose image is gone or has lain unused too long.
 * The cache owns the names, so a caller must neither delete one nor keep it past EndFrame without
 * asking again.
 */
#include "app/desktop/GlImageTextures.h"

#include <cstring>
#include <vector>

namespace app::desktop {

GlImageTextures::~GlImageTextures() {
    for (auto& [key, entry] : m_entries) glDeleteTextures(1, &entry.id);
}

GLuint GlImageTextures::Get(const std::shared_ptr<const engine::Texture>& texture) {
    // Zero is OpenGL's name for no texture.
    if (!texture || texture->width() == 0 || texture->height() == 0) return 0;
    auto it = m_entries.find(texture.get());
    // Another texture now at a freed one's address starts afresh.
    if (it != m_entries.end() && it->second.source.lock() != texture) {
        glDeleteTextures(1, &it->second.id);
        m_entries.erase(it);
        it = m_entries.end();
    }
    if (it == m_entries.end()) {
        Entry entry{texture, 0, 0, false, m_frame};
        glGenTextures(1, &entry.id);
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        it = m_entries.emplace(texture.get(), entry).first;
    }
    Entry& entry = it->second;
    entry.lastUsed = m_frame;
    // A change count still at 0 would match a new entry, so `filled` forces the first upload.
    if (!entry.filled || entry.uploaded != texture->changeCount()) {
        // GL rows run bottom-up; the texture's top-down.
        const int w = texture->width(), h = texture->height();
        const auto row = static_cast<std::size_t>(w) * 4;
        std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(h));
        const auto pixels = texture->pixels();
        // In an image three rows high, row 0 goes to row 2 and row 1 stays in place.
        for (int y = 0; y < h; ++y)
            std::memcpy(&flipped[static_cast<std::size_t>(h - 1 - y) * row], &pixels[static_cast<std::size_t>(y) * row], row);
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        entry.uploaded = texture->changeCount();
        entry.filled = true;
    }
    // An unchanged texture is returned without being bound, so the caller has to bind it.
    return entry.id;
}

void GlImageTextures::EndFrame(int frames) {
    ++m_frame;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // With `frames` at 2, an image last used in frame 10 survives frames 11 and 12 and is
        // freed at 13.
        if (it->second.source.expired() || m_frame - it->second.lastUsed > frames) {
            glDeleteTextures(1, &it->second.id);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app::desktop
