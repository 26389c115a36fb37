// A caption that follows the social-network login: "Log In", "Logging In" while a login is under
// way, "Log Out" once logged in. It looks every half second and writes only when the state changes.
#pragma once

#include <string>

#include "modules/Social/cLoginStatusDisplay.h"

namespace Varnel::VNSocial {

class cFBLoginStatusDisplay : public cLoginStatusDisplay {
public:
    cFBLoginStatusDisplay() : cLoginStatusDisplay("Log Out") {}

    std::string m_LoggingInText = "Logging In";

protected:
    bool HasService() const override;
    const char* NoTextWarning() const override { return "No Text connected to Facebook Login Component"; }
    const std::string& CurrentText() override;
};

}  // namespace Varnel::VNSocial
