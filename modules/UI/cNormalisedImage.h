// An image whose vertices carry, in their second texture channel, their place inside the image's
// own bounds (0..1 on each axis), so a shader can shade across the shape whatever its size.
#pragma once

#include "platform/engine/Image.h"

class cNormalisedImage : public engine::Image {
protected:
    void PopulateMesh(engine::UIMesh& mesh) const override;
};
