// Per-person game data kept by the social-player registry: the highest level reached.
#pragma once

#include <cstdint>

namespace Kelvane::SocialPlay {

class cSocialPlayerGameData {
public:
    enum class eUpdateDataRules { ALWAYS = 0, ONLY_IF_LARGER = 1, ONLY_IF_SMALLER = 2 };

    std::int32_t m_HighestLevel = 0;

    void UpdateHighestLevel(std::int32_t value, eUpdateDataRules rule);
    std::int32_t GetHighestLevel() const { return m_HighestLevel; }
    void ClearData() { m_HighestLevel = 0; }
    void CopyData(const cSocialPlayerGameData* other) {
        if (other != nullptr) m_HighestLevel = other->m_HighestLevel;
    }
};

}  // namespace Kelvane::SocialPlay
