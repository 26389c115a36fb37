// The package's fonts (fonts/DejaVuSans*.ttf) opened with SDL2_ttf, one face per pixel size as
// asked for, shared by the text rasteriser and the text metrics so both measure the same glyphs.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace app::desktop {

class FontSet {
public:
    // Sizes are clamped to this range; the metrics measure at the reference size and scale.
    static constexpr int kMinPixels = 4, kMaxPixels = 400, kReferencePixels = 96;

    // Without a usable font, logs once; Get then answers null.
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    TTF_Font* Get(int pixels, bool bold = false);
    bool usable() const { return m_usable; }

private:
    bool m_usable = false;
    std::map<std::pair<int, bool>, TTF_Font*> m_faces;
};

}  // namespace app::desktop
