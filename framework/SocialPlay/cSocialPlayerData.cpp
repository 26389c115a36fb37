/*
 * Stores an identity's picture, swapping a missing or placeholder one for the registry's default.
 */
#include "framework/SocialPlay/cSocialPlayerData.h"

#include "framework/SocialPlay/SocialPlay.h"
#include "platform/engine/Texture.h"

namespace Kelvane::SocialPlay {

void cSocialPlayerData::SetAvatar(std::shared_ptr<engine::Texture> picture) {
    // The null test must come first, since the size is read through the pointer.
    if (!picture || (picture->width() == 8 && picture->height() == 8)) {
        const AbstractSocialPlayManager* registry = SocialPlay::Manager();
        picture = registry ? registry->GetDefaultTexture() : nullptr;
    }
    m_Avatar = std::move(picture);
}

}  // namespace Kelvane::SocialPlay
