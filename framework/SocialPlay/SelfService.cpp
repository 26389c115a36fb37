/*
 * Leaves the local identity without a picture of its own, so the registry's default is shown, and
 * rejects requests about global boards.
 */
#include "framework/SocialPlay/SelfService.h"

#include <stdexcept>

#include "framework/SocialPlay/cSocialPlayerData.h"

namespace Kelvane::SocialPlay {

void SelfService::UnpackExtras(cSocialPlayerData& identity, const Record&) const { identity.SetAvatar(nullptr); }

void SelfService::ClearGlobalLoadedLeaderboards() {
    throw std::logic_error("NotImplementedException: Self loads no global leaderboards");
}

}  // namespace Kelvane::SocialPlay
