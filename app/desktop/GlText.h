// Lines of text as GPU textures, drawn with SDL2_ttf from the fonts in the package's fonts/ folder.
// Textures are kept while they are drawn and dropped a while after the last time.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "app/desktop/Gl.h"

typedef struct _TTF_Font TTF_Font;

namespace app::desktop {

class GlText {
public:
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        int lastUsed = 0;
    };

    // Without a usable font, logs once and draws no text.
    GlText();
    ~GlText();
    GlText(const GlText&) = delete;
    GlText& operator=(const GlText&) = delete;

    // The texture of one line (white, alpha from the glyphs), or null when it cannot be made.
    const Texture* Get(const std::string& text, bool bold);
    // Drops textures not used in the last `frames` calls of EndFrame.
    void EndFrame(int frames = 120);

private:
    TTF_Font* m_regular = nullptr;
    TTF_Font* m_bold = nullptr;
    std::map<std::pair<std::string, bool>, Texture> m_cache;
    int m_frame = 0;
};

}  // namespace app::desktop
