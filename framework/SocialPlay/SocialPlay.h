// The static access point of the social-player registry.
#pragma once

#include "framework/SocialPlay/AbstractSocialPlayManager.h"

namespace Kelvane::SocialPlay {

class SocialPlay {
public:
    // The registered registry; null before one has woken.
    static AbstractSocialPlayManager* Manager() { return AbstractSocialPlayManager::Instance.get(); }
};

}  // namespace Kelvane::SocialPlay
