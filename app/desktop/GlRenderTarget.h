// An offscreen target to draw into: a colour texture with a depth buffer (a camera stack's scaled
// intermediate target, or the other half of an image pass's ping-pong), or a depth texture alone
// (the shadow map). Made on first use and remade only when its size changes.
#pragma once

#include "app/desktop/Gl.h"

namespace app::desktop {

class GlRenderTarget {
public:
    enum class Kind { ColourAndDepth, DepthOnly };

    explicit GlRenderTarget(Kind kind) : m_kind(kind) {}
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // Binds it for drawing at this size (at least 1 x 1), making or remaking it as needed.
    void Bind(int width, int height);
    // The colour texture, or the depth texture of a depth-only target.
    GLuint texture() const { return m_texture; }
    GLuint framebuffer() const { return m_framebuffer; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    void Free();

    Kind m_kind;
    GLuint m_framebuffer = 0, m_texture = 0, m_depth = 0;
    int m_width = 0, m_height = 0;
};

}  // namespace app::desktop
