// The render pipeline's notifications to game code. `endFrameRendering` is raised after every
// rendered frame (each render step that has a renderer), once everything of the frame is drawn or
// recorded, so a handler can read what the frame showed.
#pragma once

#include "platform/engine/Event.h"

namespace engine {

class RenderPipelineManager {
public:
    static inline Event<> endFrameRendering;
};

}  // namespace engine
