/*
 * Measures text with the real font at one reference size and scales the result, leaving the answer
 * to the base class when the font or the measurement fails.
 */
#include "app/desktop/FontMetrics.h"

#include <SDL2/SDL_ttf.h>

#include <string>

namespace app::desktop {

float FontMetrics::Width(std::string_view text, float size) const {
    TTF_Font* face = m_fonts->Get(FontSet::kReferencePixels);
    if (!face || text.empty()) return engine::TextMetrics::Width(text, size);
    int w = 0, h = 0;
    // The copy supplies the terminating null that a string_view may lack.
    if (TTF_SizeUTF8(face, std::string(text).c_str(), &w, &h) != 0) return engine::TextMetrics::Width(text, size);
    // A width of 480 measured at 96 pixels gives 480 * 24 / 96 = 120 at size 24.
    return static_cast<float>(w) * size / FontSet::kReferencePixels;
}

float FontMetrics::LineHeight(float size) const {
    TTF_Font* face = m_fonts->Get(FontSet::kReferencePixels);
    if (!face) return engine::TextMetrics::LineHeight(size);
    return static_cast<float>(TTF_FontLineSkip(face)) * size / FontSet::kReferencePixels;
}

}  // namespace app::desktop
