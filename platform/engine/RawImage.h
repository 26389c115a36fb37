// A graphic that shows a texture over its rectangle, times its colour (a video frame, a picture
// made at run time). With no texture it draws nothing.
#pragma once

#include <memory>

#include "platform/engine/Graphic.h"
#include "platform/engine/Texture.h"

namespace engine {

class RawImage : public Graphic {
public:
    RawImage() : Graphic(RenderRole::Texture) {}

    // Shared with whoever fills it, so a picture that changes is drawn as it is at each frame.
    std::shared_ptr<const Texture> texture;
};

}  // namespace engine
