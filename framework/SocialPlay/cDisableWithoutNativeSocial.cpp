/*
 * Decides once, in Awake, whether its game object stays active, by comparing the agent's social
 * name with the services its flags require.
 */
#include "framework/SocialPlay/cDisableWithoutNativeSocial.h"

#include <string>

#include "framework/GameServices/GameServices.h"
#include "platform/engine/GameObject.h"

namespace Varnel::UI {

namespace {
constexpr const char* kGameCenter = "GameCenter";
constexpr const char* kGooglePlay = "GooglePlay";
}  // namespace

void cDisableWithoutNativeSocial::Awake() {
    using Kelvane::GameServices::GameServices;
    bool disable;
    if (GameServices::AgentSet()) {
        const std::string name = GameServices::Agent().SocialName();
        const bool gameCenter = name == kGameCenter, googlePlay = name == kGooglePlay;
        // Flags combine by OR: under "GooglePlay", m_DisableWithoutGameCenter disables while
        // m_DisableWithoutAny does not. The Amazon flag is compared with no name, so it disables
        // by itself.
        disable = (m_DisableWithoutGameCenter && !gameCenter) || (m_DisableWithoutGooglePlay && !googlePlay) ||
                  m_DisableWithoutAmazonGames || (m_DisableWithoutAny && !gameCenter && !googlePlay);
    } else {
        // Without an agent no requirement can be met, so one set flag is enough.
        disable = m_DisableWithoutAny || m_DisableWithoutGameCenter || m_DisableWithoutGooglePlay ||
                  m_DisableWithoutAmazonGames;
    }
    if (disable) gameObject().SetActive(false);
}

}  // namespace Varnel::UI
