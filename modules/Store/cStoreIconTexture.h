// Stand-in: the texture of a store icon, answering what an icon looks like as placeholder art (a
// flat shape in a colour) until the engine loads textures.
#pragma once

#include "platform/engine/Image.h"
#include "platform/engine/Math.h"

namespace Varnel::Store {

struct cStoreIconTexture {
    engine::Color m_Colour = engine::Color::white();
    engine::ImageShape m_Shape = engine::ImageShape::Rectangle;
};

}  // namespace Varnel::Store
