#include "framework/SocialPlay/SelfService.h"

#include <stdexcept>

namespace Kelvane::SocialPlay {

// Identities carry no picture yet, so there is no default picture to hand over.
void SelfService::UnpackExtras(cSocialPlayerData&, const Record&) const {}

void SelfService::ClearGlobalLoadedLeaderboards() {
    throw std::logic_error("NotImplementedException: Self loads no global leaderboards");
}

}  // namespace Kelvane::SocialPlay
