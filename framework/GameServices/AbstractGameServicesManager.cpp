#include "framework/GameServices/AbstractGameServicesManager.h"

#include "platform/engine/StaticReset.h"

namespace Kelvane::GameServices {
namespace {

const bool g_reset = engine::StaticReset::Register([] {
    AbstractGameServicesManager::ExplicitSignInHintChanged.Clear();
    AbstractGameServicesManager::FirstEverAuthenticatedSuccess.Clear();
});

}  // namespace
}  // namespace Kelvane::GameServices
