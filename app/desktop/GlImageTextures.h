// GPU copies of the engine textures raw images show: made when a texture is first drawn, uploaded
// again only when its change count moved, and dropped a while after it was last drawn or once the
// texture is gone.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "app/desktop/Gl.h"
#include "platform/engine/Texture.h"

namespace app::desktop {

class GlImageTextures {
public:
    GlImageTextures() = default;
    ~GlImageTextures();
    GlImageTextures(const GlImageTextures&) = delete;
    GlImageTextures& operator=(const GlImageTextures&) = delete;

    // The texture's GPU copy, current with its pixels; 0 when it has no pixels.
    GLuint Get(const std::shared_ptr<const engine::Texture>& texture);
    // Drops copies not drawn in the last `frames` calls, and those whose texture is gone.
    void EndFrame(int frames = 120);

private:
    struct Entry {
        std::weak_ptr<const engine::Texture> source;
        GLuint id = 0;
        std::uint64_t uploaded = 0;
        bool filled = false;
        int lastUsed = 0;
    };

    std::map<const engine::Texture*, Entry> m_entries;
    int m_frame = 0;
};

}  // namespace app::desktop
