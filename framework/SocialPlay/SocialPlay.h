// The static access point of the social-player registry and of the identity services it uses,
// indexed by the game's service numbering.
#pragma once

#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/SocialPlay/IService.h"
#include "framework/SocialPlay/SocialTypes.h"
#include "framework/SocialPlay/cSocialPlayerData.h"

namespace Kelvane::SocialPlay {

class SocialPlay {
public:
    // The registered registry; null before one has woken.
    static AbstractSocialPlayManager* Manager() { return AbstractSocialPlayManager::Instance.get(); }
    static IService& SelfService();
    // The service for a type: Self always, the others once their adapters registered (else null).
    static IService* Service(eSocialType type);
    static void SetService(eSocialType type, IService* service);
    // The shared empty identity answered for a service a player is not on.
    static const cSocialPlayerData& NoPlayerData();
};

}  // namespace Kelvane::SocialPlay
