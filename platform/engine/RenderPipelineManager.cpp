/*
 * Registers a callback with StaticReset that clears the endFrameRendering event.
 */
#include "platform/engine/RenderPipelineManager.h"

#include "platform/engine/StaticReset.h"

namespace engine {

namespace {

const bool g_reset = StaticReset::Register([] { RenderPipelineManager::endFrameRendering.Clear(); });

}  // namespace

}  // namespace engine
