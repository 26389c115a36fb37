// The game's numbering of the identity services a person can be known to.
#pragma once

#include <cstdint>

namespace Kelvane::SocialPlay {

enum class eSocialType : std::int32_t { SOCIAL_INVALID = 0, SOCIAL_SELF = 1, SOCIAL_FACEBOOK = 2, SOCIAL_NATIVE = 3 };

}  // namespace Kelvane::SocialPlay
