// Adds the quality level in force ("quality") and the target frame rate ("target_fps") to the
// headless run's summary.
#include "framework/Runtime/Main.h"
#include "game/Managers/RunSummary.h"
#include "game/Managers/cQualityManager.h"
#include "platform/engine/Application.h"

namespace {
const bool g_qualityField = RunSummary::Register("quality", []() -> nlohmann::ordered_json {
    const cQualityManager* quality = Main::QualityManager.get();
    if (!quality) return nullptr;
    return cQualityManager::QualityName(quality->GetQualityLevel(false));
});
const bool g_targetFpsField =
    RunSummary::Register("target_fps", [] { return nlohmann::ordered_json(engine::Application::targetFrameRate()); });
}  // namespace
