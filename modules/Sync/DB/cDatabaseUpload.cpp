/*
 * Passes the request on through a dynamic_cast, which yields null for a missing manager or one of
 * another type, so neither case reaches the call.
 */
#include "modules/Sync/DB/cDatabaseUpload.h"

#include "framework/SocialPlay/SocialPlay.h"
#include "modules/Social/cSocialPlayerManager.h"
#include "modules/Sync/DB/cVNDatabaseController.h"

namespace Varnel::Sync {

void cDatabaseUpload::TriggerDatabaseUpload() {
    if (!cVNDatabaseController::GetInstance()) return;
    if (auto* registry = dynamic_cast<VNSocial::cSocialPlayerManager*>(Kelvane::SocialPlay::SocialPlay::Manager()))
        registry->RequestDatabaseUpload();
}

}  // namespace Varnel::Sync
