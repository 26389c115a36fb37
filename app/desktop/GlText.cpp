/*
 * Turns text into OpenGL textures and keeps them in one map from key to texture. The two lookups
 * build a key in a shared buffer and return the cached entry if there is one, stamping it with the
 * current frame number. Otherwise they rasterise with SDL_ttf and hand the surface to the upload
 * step, which stores the result under that key. The end-of-frame call advances the frame number
 * and deletes entries whose stamp is too old. All of it, the destructor included, issues GL calls,
 * so the context must be current.
 */
#include "app/desktop/GlText.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace app::desktop {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// A size of 14 at 1.5 pixels per unit gives 21, then limited to the range the font set allows.
int PixelSize(float size, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::lround(size * pixelsPerUnit)), FontSet::kMinPixels, FontSet::kMaxPixels);
}

}  // namespace

GlText::GlText(std::shared_ptr<FontSet> fonts) : m_fonts(std::move(fonts)) {}

GlText::~GlText() {
    for (auto& [key, texture] : m_cache) glDeleteTextures(1, &texture.id);
}

// The returned pointer stays good until EndFrame drops the entry, since adding to a std::map does
// not move its other elements.
const GlText::Texture* GlText::Get(const std::string& text, bool bold) {
    // The first letter keeps regular, bold and label entries apart in the one map, even when their
    // text is the same.
    m_key.assign(bold ? "B" : "R").append(text);
    if (auto it = m_cache.find(m_key); it != m_cache.end()) {
        it->second.lastUsed = m_frame;
        return &it->second;
    }
    // World text is rasterised at one fixed size, so the key needs no size.
    TTF_Font* font = m_fonts->Get(FontSet::kReferencePixels, bold);
    if (!font) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return Upload(m_key, rgba, TTF_FontAscent(font));
}

const GlText::Texture* GlText::Line(const engine::TextLine& line, float pixelsPerUnit) {
    // The key is every run's pixel size, colour and text: a change to any of them is a new texture.
    m_key.assign("L");
    // An opaque red run at 21 pixels adds a separator, then "21,ff0000ff," and its text. Sizes and
    // colours enter as rounded, so changes too small to alter a pixel size or a colour byte reuse
    // the texture.
    for (const engine::TextRun& run : line.runs) {
        char head[64];
        std::snprintf(head, sizeof head, "\x1f%d,%02x%02x%02x%02x,", PixelSize(run.size, pixelsPerUnit),
                      Channel(run.color.r), Channel(run.color.g), Channel(run.color.b), Channel(run.color.a));
        m_key.append(head).append(run.text);
    }
    if (auto it = m_cache.find(m_key); it != m_cache.end()) {
        it->second.lastUsed = m_frame;
        return &it->second;
    }
    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    // The runs are rendered first and joined later, because the size of the joint surface is known
    // only after the last one.
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, descent = 0;
    for (const engine::TextRun& run : line.runs) {
        TTF_Font* font = m_fonts->Get(PixelSize(run.size, pixelsPerUnit));
        // A run that is empty or has no font is left out, and the rest of the line is still drawn.
        if (!font || run.text.empty()) continue;
        const SDL_Color colour{Channel(run.color.r), Channel(run.color.g), Channel(run.color.b), 255};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, run.text.c_str(), colour);
        if (!rendered) continue;
        // The glyphs are rendered opaque and the run's alpha is multiplied in during the blit.
        // Without blending, the blit copies colour and alpha as they are; blending onto the clear
        // surface would darken the edges.
        SDL_SetSurfaceAlphaMod(rendered, Channel(run.color.a));
        SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
        pieces.push_back({rendered, TTF_FontAscent(font)});
        width += rendered->w;
        // Ascent and descent are maximised separately: runs 40 high with ascent 30 and 20 high
        // with ascent 15 give 30 + 10 = 40 rows, and the second starts at row 15.
        ascent = std::max(ascent, TTF_FontAscent(font));
        descent = std::max(descent, rendered->h - TTF_FontAscent(font));
    }
    const Texture* texture = nullptr;
    if (width > 0) {
        SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_RGBA32);
        if (rgba) {
            SDL_FillRect(rgba, nullptr, SDL_MapRGBA(rgba->format, 0, 0, 0, 0));
            int x = 0;
            for (const Piece& piece : pieces) {
                // Each run sits on the line's baseline.
                SDL_Rect at{x, ascent - piece.ascent, piece.surface->w, piece.surface->h};
                SDL_BlitSurface(piece.surface, nullptr, rgba, &at);
                x += piece.surface->w;
            }
            texture = Upload(m_key, rgba, ascent);
        }
    }
    for (const Piece& piece : pieces) SDL_FreeSurface(piece.surface);
    return texture;
}

// Takes ownership of the surface and frees it; a null one, from a failed conversion, gives null.
const GlText::Texture* GlText::Upload(const std::string& key, SDL_Surface* rgba, int ascent) {
    if (!rgba) return nullptr;
    // GL rows run bottom-up.
    const int w = rgba->w, h = rgba->h;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(h - 1 - y) * w * 4],
                    static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch, static_cast<std::size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);

    Texture texture{0, w, h, ascent, m_frame};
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
        // With 120 frames, an entry survives 120 calls after its last use and goes at the 121st.
        if (m_frame - it->second.lastUsed > frames) {
            glDeleteTextures(1, &it->second.id);
            it = m_cache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app::desktop
