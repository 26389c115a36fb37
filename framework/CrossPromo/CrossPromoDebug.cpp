/*
 * Puts kMarker in front of each message and passes it, with its context object, to the engine's
 * log as an information or warning line.
 */
#include "framework/CrossPromo/CrossPromoDebug.h"

#include <string>

#include "platform/engine/Log.h"

namespace Kelvane::CrossPromo {

void CrossPromoDebug::Log(std::string_view message, const engine::Object* context) {
    engine::Log::Info(std::string(kMarker) + std::string(message), context);
}

void CrossPromoDebug::Warning(std::string_view message, const engine::Object* context) {
    engine::Log::Warning(std::string(kMarker) + std::string(message), context);
}

}  // namespace Kelvane::CrossPromo
