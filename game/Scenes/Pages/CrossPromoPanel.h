// The cross-promotion panel a page carries: the promoted game's video with its name under it, the
// whole panel a button into its store page, growing in on "Show" and shrinking away on "Hide".
#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}

namespace CrossPromoPanel {

// Adds the panel under `content`, centred on `anchor`, playing the videos of `location`.
engine::GameObject& Add(engine::GameObject& content, const std::string& location, engine::Vector2 anchor);

}  // namespace CrossPromoPanel
