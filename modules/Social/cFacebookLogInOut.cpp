/*
 * Picks login or logout from the current login state and passes it to the manager; the two static
 * starters guard only against a missing manager and leave the login-under-way check to the toggle.
 */
#include "modules/Social/cFacebookLogInOut.h"

#include "framework/Runtime/Main.h"
#include "modules/Social/cFacebookManager.h"

namespace Varnel::VNSocial {

void cFacebookLogInOut::ToggleFacebookLoginState() {
    cFacebookManager* manager = Main::FacebookManager.get();
    if (!manager || manager->IsLoggingIn()) return;
    if (cFacebookManager::IsLoggedIn()) StartFacebookLogout();
    else StartFacebookLogin();
}

void cFacebookLogInOut::StartFacebookLogin() {
    if (cFacebookManager* manager = Main::FacebookManager.get()) manager->CallFBLogin();
}

void cFacebookLogInOut::StartFacebookLogout() {
    if (cFacebookManager* manager = Main::FacebookManager.get()) manager->CallFBLogout();
}

}  // namespace Varnel::VNSocial
