/*
 * Writes a new highest level over the stored one as the caller's rule allows.
 */
#include "framework/SocialPlay/cSocialPlayerGameData.h"

namespace Kelvane::SocialPlay {

void cSocialPlayerGameData::UpdateHighestLevel(std::int32_t value, eUpdateDataRules rule) {
    switch (rule) {
        case eUpdateDataRules::ALWAYS: m_HighestLevel = value; break;
        // With 5 stored, 3 is ignored here but stored under ONLY_IF_SMALLER; an equal value
        // changes nothing.
        case eUpdateDataRules::ONLY_IF_LARGER:
            if (value > m_HighestLevel) m_HighestLevel = value;
            break;
        case eUpdateDataRules::ONLY_IF_SMALLER:
            if (value < m_HighestLevel) m_HighestLevel = value;
            break;
    }
}

}  // namespace Kelvane::SocialPlay
