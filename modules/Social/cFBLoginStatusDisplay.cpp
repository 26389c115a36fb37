/*
 * Asks the static login check first, so a logged-in player wins over a login still under way, and
 * falls back to m_NotLoggedInText when there is no manager to ask about one.
 */
#include "modules/Social/cFBLoginStatusDisplay.h"

#include "framework/Runtime/Main.h"
#include "modules/Social/cFacebookManager.h"
#include "platform/engine/Log.h"

namespace Varnel::VNSocial {

bool cFBLoginStatusDisplay::HasService() const {
    if (Main::FacebookManager) return true;
    engine::Log::Warning("No Facebook Manager game object found", this);
    return false;
}

const std::string& cFBLoginStatusDisplay::CurrentText() {
    m_IsLoggedIn = cFacebookManager::IsLoggedIn();
    if (m_IsLoggedIn) return m_LoggedInText;
    if (Main::FacebookManager && Main::FacebookManager->IsLoggingIn()) return m_LoggingInText;
    return m_NotLoggedInText;
}

}  // namespace Varnel::VNSocial
