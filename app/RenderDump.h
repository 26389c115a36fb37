// The frame record's pipeline side as JSON, for --dump-render: per camera its passes with their
// order values, render scale, target, whether it resolved, where the skybox went, each object pass's
// scissor, the post-processing keywords and the shadow cascades' matrices.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine/RenderFrame.h"

namespace app {

nlohmann::ordered_json DumpRender(const engine::RenderFrame& frame);

}  // namespace app
