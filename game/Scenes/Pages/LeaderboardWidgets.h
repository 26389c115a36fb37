// The leaderboard parts pages carry: the row template, a scrolling board of those rows for a set of
// identity services, and the login captions that follow the social network and the game services.
#pragma once

#include <vector>

#include "framework/SocialPlay/SocialTypes.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine
namespace Varnel::VNSocial {
class cAvatarDisplay;
class cLeaderboardDisplay;
}  // namespace Varnel::VNSocial

namespace LeaderboardWidgets {

// Template path of one row: backgrounds for the player's own row and for others, the rank, the
// picture, the name, the score and a "no score yet" mark.
inline constexpr const char* kRowTemplate = "UI/LeaderboardItem";
inline constexpr float kRowWidth = 740;
inline constexpr float kRowHeight = 96;

// Registers the row template (again is harmless).
void RegisterRowTemplate();

// Fills `row` (already placed) with the row's parts and its avatar display.
Varnel::VNSocial::cAvatarDisplay& Row(engine::GameObject& row);

// A board stretched over `holder`: a clipped scroll view of rows with a waiting indicator.
// `friends`: the social-network login invitation row after the first row; else the global board
// of the game services.
Varnel::VNSocial::cLeaderboardDisplay& Board(engine::GameObject& holder,
                                             const std::vector<Kelvane::SocialPlay::eSocialType>& services,
                                             bool friends);

// The captions of a social-network login button and of a game-services sign-in button.
void FacebookLoginCaption(engine::Label& caption);
void NativeLoginCaption(engine::Label& caption);

}  // namespace LeaderboardWidgets
