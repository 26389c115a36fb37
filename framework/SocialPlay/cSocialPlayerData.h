// One identity of a person on one identity service: the id there and the names it reports.
#pragma once

#include <string>

namespace Kelvane::SocialPlay {

struct cSocialPlayerData {
    std::string ID;
    std::string FirstName;
    std::string LastName;
};

}  // namespace Kelvane::SocialPlay
