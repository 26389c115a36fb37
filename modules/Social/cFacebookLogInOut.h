// Toggles the social-network login from a control: logs out when logged in, else logs in; does
// nothing without a manager or while a login is under way.
#pragma once

#include "platform/engine/Component.h"

namespace Varnel::VNSocial {

class cFacebookLogInOut : public engine::Component {
public:
    void ToggleFacebookLoginState();
    static void StartFacebookLogin();
    static void StartFacebookLogout();
};

}  // namespace Varnel::VNSocial
