// Stand-in: the social-player registry's global list of the platform game service's board, answering
// the global board's questions (clear, count with whether the local player must be added at the
// end, the i-th player, the local player's rank there). Nothing fills it yet but the tests, so the
// board shows the local player alone.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/SocialPlay/SocialTypes.h"

namespace Varnel::VNSocial {

class cGlobalNativePlayers {
public:
    static inline std::vector<Kelvane::SocialPlay::SocialPlayer*> m_Players;
    static inline bool m_NeedToAddMeAtEnd = false;

    static void ClearGlobalPlayers() {
        m_Players.clear();
        m_NeedToAddMeAtEnd = false;
    }
    static std::int32_t GetNumberOfGlobalNativeSocialPlayers(bool& needToAddMeAtEnd) {
        needToAddMeAtEnd = m_NeedToAddMeAtEnd;
        return static_cast<std::int32_t>(m_Players.size());
    }
    static Kelvane::SocialPlay::SocialPlayer* GetPlayerAtIndexForGlobalSocialService(std::int32_t index) {
        return index >= 0 && index < static_cast<std::int32_t>(m_Players.size()) ? m_Players[index] : nullptr;
    }
    static std::int32_t GetMyGlobalRank(const Kelvane::SocialPlay::AbstractSocialPlayManager& registry) {
        return registry.GetGlobalRank(Kelvane::SocialPlay::eSocialType::SOCIAL_NATIVE);
    }
};

}  // namespace Varnel::VNSocial
