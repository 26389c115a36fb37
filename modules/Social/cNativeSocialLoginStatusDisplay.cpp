/*
 * Reads the game services' sign-in state at each check and picks one of the two member texts.
 */
#include "modules/Social/cNativeSocialLoginStatusDisplay.h"

#include "framework/GameServices/GameServices.h"

namespace Varnel::VNSocial {

const std::string& cNativeSocialLoginStatusDisplay::CurrentText() {
    m_IsLoggedIn = Kelvane::GameServices::GameServices::Agent().IsLoggedIn();
    return m_IsLoggedIn ? m_LoggedInText : m_NotLoggedInText;
}

}  // namespace Varnel::VNSocial
