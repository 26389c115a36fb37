// Text in the scene: one line drawn on a quad in its object's x-y plane, readable from the -z side
// (as a Quad is), `characterSize` world units tall, placed around the object by its anchor.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Math.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class TextMesh : public Component {
public:
    TextMesh() : Component(RenderRole::Text) {}

    std::string text;
    Color color = Color::white();
    float characterSize = 1.f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = false;

    // The material the text draws with: transparent, in the text's colour.
    const std::shared_ptr<Material>& material();
    // `text` as a shared copy, made again only when the text changed since the last call.
    const std::shared_ptr<const std::string>& sharedText();

private:
    std::shared_ptr<Material> m_material;
    std::shared_ptr<const std::string> m_sharedText;
};

}  // namespace engine
