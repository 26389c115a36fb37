// A caption that follows the platform game services' sign-in: "Log In", or "Open" once signed in.
// It looks every half second and writes only when the state changes.
#pragma once

#include <string>

#include "modules/Social/cLoginStatusDisplay.h"

namespace Varnel::VNSocial {

class cNativeSocialLoginStatusDisplay : public cLoginStatusDisplay {
public:
    cNativeSocialLoginStatusDisplay() : cLoginStatusDisplay("Open") {}

protected:
    const char* NoTextWarning() const override { return "No Text connected to GameCenter Login Component"; }
    const std::string& CurrentText() override;
};

}  // namespace Varnel::VNSocial
