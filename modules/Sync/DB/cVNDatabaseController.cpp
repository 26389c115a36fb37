#include "modules/Sync/DB/cVNDatabaseController.h"

#include "platform/engine/StaticReset.h"

namespace Varnel::Sync {
namespace {

const bool g_reset = engine::StaticReset::Register([] { cVNDatabaseController::m_Instance = nullptr; });

}  // namespace
}  // namespace Varnel::Sync

namespace Varnel::Sync {

void cVNDatabaseController::RequestLogin(const std::string& userId, const std::string&) { m_LoggedInUserId = userId; }

}  // namespace Varnel::Sync
