#include "modules/Sync/DB/cVNDatabaseController.h"

#include "platform/engine/StaticReset.h"

namespace Varnel::Sync {
namespace {

const bool g_reset = engine::StaticReset::Register([] { cVNDatabaseController::m_Instance = nullptr; });

}  // namespace
}  // namespace Varnel::Sync
