#include "modules/Helpers/cScreenShotHelper.h"

#include <string>

#include "platform/engine/Log.h"

void cScreenShotHelper::TakeScreenshot(cButton::eButton kind) {
    engine::Log::Info(std::string("cScreenShotHelper: screenshot ") + cButton::ButtonName(kind) + " (not shared)");
}
