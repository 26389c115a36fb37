/*
 * Holds the scene-wide skybox material and lets go of it on a static reset.
 */
#include "platform/engine/Skybox.h"

#include "platform/engine/StaticReset.h"

namespace engine {

std::shared_ptr<Material> RenderSettings::skybox;

namespace {

const bool g_reset = StaticReset::Register([] { RenderSettings::skybox.reset(); });

}  // namespace

}  // namespace engine
