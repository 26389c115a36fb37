#include "app/desktop/GlText.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace app::desktop {

namespace {

// Glyphs are rasterised large and scaled down in the scene, so near text stays sharp.
constexpr int kPixelSize = 96;

TTF_Font* OpenFont(const char* file) {
    const std::string path = (engine::Files::PackagePath() / "fonts" / file).string();
    TTF_Font* font = TTF_OpenFont(path.c_str(), kPixelSize);
    if (!font) engine::Log::Error("cannot open the font " + path + ": " + TTF_GetError());
    return font;
}

}  // namespace

GlText::GlText() {
    if (TTF_Init() != 0) {
        engine::Log::Error(std::string("no text: ") + TTF_GetError());
        return;
    }
    m_regular = OpenFont("DejaVuSans.ttf");
    m_bold = OpenFont("DejaVuSans-Bold.ttf");
}

GlText::~GlText() {
    for (auto& [key, texture] : m_cache) glDeleteTextures(1, &texture.id);
    if (m_bold) TTF_CloseFont(m_bold);
    if (m_regular) TTF_CloseFont(m_regular);
    if (TTF_WasInit()) TTF_Quit();
}

const GlText::Texture* GlText::Get(const std::string& text, bool bold) {
    const auto key = std::make_pair(text, bold);
    if (auto it = m_cache.find(key); it != m_cache.end()) {
        it->second.lastUsed = m_frame;
        return &it->second;
    }
    TTF_Font* font = bold && m_bold ? m_bold : m_regular;
    if (!font) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    // GL rows run bottom-up.
    const int w = rgba->w, h = rgba->h;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(h - 1 - y) * w * 4], static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);

    Texture texture{0, w, h, m_frame};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &m_cache.emplace(key, texture).first->second;
}

void GlText::EndFrame(int frames) {
    ++m_frame;
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (m_frame - it->second.lastUsed > frames) {
            glDeleteTextures(1, &it->second.id);
            it = m_cache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app::desktop
