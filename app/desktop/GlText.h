// Lines of text as GPU textures, drawn with SDL2_ttf from the package's fonts: a world text's line
// in white (its material colours it), and a label's line with each run at its own pixel size and
// colour on a common baseline. A texture is made when its line first shows or changes, kept while
// it is drawn and dropped a while after the last time.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/desktop/FontSet.h"
#include "app/desktop/Gl.h"
#include "platform/engine/Label.h"

struct SDL_Surface;

namespace app::desktop {

class GlText {
public:
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        int ascent = 0;  // pixels from the top to the baseline
        int lastUsed = 0;
    };

    explicit GlText(std::shared_ptr<FontSet> fonts);
    ~GlText();
    GlText(const GlText&) = delete;
    GlText& operator=(const GlText&) = delete;

    // The texture of one world text's line (white, alpha from the glyphs), or null when it cannot be made.
    const Texture* Get(const std::string& text, bool bold);
    // A label's line with its runs' sizes times `pixelsPerUnit` in pixels, or null (an empty line).
    const Texture* Line(const engine::TextLine& line, float pixelsPerUnit);
    // Drops textures not used in the last `frames` calls of EndFrame.
    void EndFrame(int frames = 120);

private:
    const Texture* Upload(const std::string& key, SDL_Surface* rgba, int ascent);

    std::shared_ptr<FontSet> m_fonts;
    std::map<std::string, Texture> m_cache;
    std::string m_key;
    int m_frame = 0;
};

}  // namespace app::desktop
