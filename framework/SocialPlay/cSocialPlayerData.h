// One identity of a person on one identity service: the id there, the names it reports and the
// person's ids on other services (associated ids), through which the registry recognises them.
#pragma once

#include <string>
#include <vector>

namespace Kelvane::SocialPlay {

struct cSocialPlayerData {
    std::string ID;
    std::string FirstName;
    std::string LastName;
    // Never holds `ID` itself and never a duplicate.
    std::vector<std::string> AdditionalIDs;

    std::string FullName() const { return FirstName == LastName ? FirstName : FirstName + " " + LastName; }
};

}  // namespace Kelvane::SocialPlay
