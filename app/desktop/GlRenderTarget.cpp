/*
 * Owns an offscreen framebuffer with its texture and, for colour targets, a depth renderbuffer.
 * Bind reuses them while the size is unchanged; otherwise it frees everything and builds anew,
 * which loses the old contents and changes the GL names.
 */
#include "app/desktop/GlRenderTarget.h"

#include <algorithm>

namespace app::desktop {

GlRenderTarget::~GlRenderTarget() { Free(); }

void GlRenderTarget::Free() {
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
    if (m_texture) glDeleteTextures(1, &m_texture);
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    // Zeroed names make a second Free harmless and force the next Bind to rebuild.
    m_framebuffer = m_texture = m_depth = 0;
    m_width = m_height = 0;
}

void GlRenderTarget::Bind(int width, int height) {
    // Clamped before the comparison, so a 0 x 0 request matches an existing 1 x 1 target instead
    // of remaking it on each call.
    width = std::max(1, width);
    height = std::max(1, height);
    if (m_framebuffer && width == m_width && height == m_height) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        return;
    }
    Free();
    m_width = width;
    m_height = height;
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (m_kind == Kind::DepthOnly) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture, 0);
        // With no colour attachment, the draw and read buffers must be off for the framebuffer to
        // be complete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Linear, so a target below native size is smoothed as it is stretched over the window.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
        glGenRenderbuffers(1, &m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    }
    // Clears the active unit's texture binding but leaves the framebuffer bound; the viewport is
    // the caller's to set.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace app::desktop
