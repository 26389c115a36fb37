// Stand-in: a camera's settings for the render pipeline, as far as the interface's clip lines need
// them: the camera's VerticalClipping. No renderer clips by it yet.
#pragma once

#include "platform/engine/Component.h"
#include "render/VerticalClipping.h"

class CameraRenderData : public engine::Component {
public:
    VerticalClipping& verticalClipping() { return m_VerticalClipping; }

private:
    VerticalClipping m_VerticalClipping;
};
