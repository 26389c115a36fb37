#include "platform/engine/ImageEffect.h"

namespace engine {

void Graphics::Blit(const RenderImage& /*source*/, RenderImage& destination, std::shared_ptr<const Material> material) {
    // Images here are descriptions of passes, so a blit only records what the destination holds.
    destination.m_written = true;
    destination.m_material = std::move(material);
}

}  // namespace engine
