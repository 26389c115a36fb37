// The full-screen image pass. A component on a camera's object that also derives from ImageEffect
// is given, after the camera has drawn, the camera's image and the image that is shown in its
// place, and fills the second from the first with Graphics::Blit (through a material: a full-screen
// effect). A camera's effects run in component order, each one's destination the next one's source.
// An effect that writes nothing leaves the image as it was.
#pragma once

#include <memory>

#include "platform/engine/Material.h"

namespace engine {

// One full-screen image of a camera's frame, as an effect sees it.
class RenderImage {
public:
    RenderImage(int width, int height) : m_width(width), m_height(height) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Whether a blit wrote this image, and through which material (null: a plain copy).
    bool written() const { return m_written; }
    const std::shared_ptr<const Material>& material() const { return m_material; }

private:
    friend struct Graphics;
    int m_width, m_height;
    bool m_written = false;
    std::shared_ptr<const Material> m_material;
};

class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(const RenderImage& source, RenderImage& destination) = 0;
};

struct Graphics {
    // Copies `source` into `destination` through `material` (null: unchanged). The renderer draws
    // the copy with the material's colour multiplying the image.
    static void Blit(const RenderImage& source, RenderImage& destination,
                     std::shared_ptr<const Material> material = nullptr);
};

}  // namespace engine
