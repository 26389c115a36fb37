#include "modules/Social/cFacebookManager.h"

#include "framework/Runtime/Main.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"

namespace {

const bool g_reset = engine::StaticReset::Register([] {
    cFacebookManager::OnFBConflictOccured.Clear();
    cFacebookManager::OnFBConflictContinue.Clear();
});

}  // namespace

void cFacebookManager::Awake() { Main::FacebookManager = this; }

void cFacebookManager::PlayerConflict_Continue() {
    SetLastKnownFBUserID();
    OnFBConflictContinue.Raise();
}

// Without the social-network SDK there is no access token whose user id could be stored.
void cFacebookManager::SetLastKnownFBUserID() {}

void cFacebookManager::CallFBLogin() { engine::Log::Info("cFacebookManager: no social network, the player stays logged out"); }
