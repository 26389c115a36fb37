// The results page: the counted score in the middle of the upper half with the high-score caption
// (or, after a new best, the flashing banner and the confetti) above it, the local player's own row
// below with the friends' and the game services' boards in their holders, the free-gift and capsule
// buttons with their markers, retry and home, and a row of share, sign-in and leaderboard buttons at
// the bottom. The home button answers the back key.
#include <memory>
#include <string>

#include "framework/SocialPlay/SocialTypes.h"
#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/Scenes/Pages/LeaderboardWidgets.h"
#include "game/UI/cResultsScreen.h"
#include "localisation/ScriptLocalization.h"
#include "modules/Social/cAvatarDisplay.h"
#include "modules/Social/cLeaderboardDisplay.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

namespace {

using engine::GameObject;
using eButton = cButton::eButton;
using eSocialType = Kelvane::SocialPlay::eSocialType;

// Used for the state's length and for the curve's keys, so the pulse always fills the whole state.
constexpr float kFlashSeconds = 0.6f;

// The new-high-score banner's pulse, started by the trigger "Flash".
std::shared_ptr<const engine::AnimatorController> FlashController() {
    // The controller is built on the first call and shared by later ones. It is returned as const
    // because a change would reach every banner that uses it.
    static const auto controller = [] {
        auto made = std::make_shared<engine::AnimatorController>("HighScoreFlash");
        made->AddParameter("Flash", engine::AnimatorControllerParameterType::Trigger);
        made->AddState("Idle", 0);
        // No state is added after this reference is taken, so it stays valid even if the states
        // are kept in a container that moves them as it grows.
        auto& flash = made->AddState("Flash", kFlashSeconds);
        // Both axes get the same curve, so the banner keeps its proportions: scale 1 at the start,
        // 1.25 at 0.3 s and 1 again at 0.6 s.
        for (const char* axis : {"scale.x", "scale.y"}) {
            engine::AnimationCurve pulse;
            pulse.AddKey(0, 1);
            pulse.AddKey(kFlashSeconds / 2, 1.25f);
            pulse.AddKey(kFlashSeconds, 1);
            flash.clip.curves.push_back({"", axis, pulse});
        }
        // The transition starts from any state as soon as the trigger is set, since hasExitTime is
        // false. "Flash" here must match both the parameter and the state added above. There is no
        // way back to Idle, and none is needed for the look, as the pulse ends at scale 1.
        made->AddAnyStateTransition({.destination = "Flash",
                                     .conditions = {{engine::AnimatorConditionMode::If, "Flash", 0}},
                                     .hasExitTime = false,
                                     .exitTime = 1});
        return made;
    }();
    return controller;
}

// The high-score term's words; the number beside them is a label of its own.
std::string HighScoreTitle() {
    std::string title = ScriptLocalization::UI_ResultsScreen::Highscore();
    // "Best: {0}" becomes "Best: " when the three characters are erased, and the loop then trims
    // it to "Best:". A term without the placeholder keeps its words, and spaces at the front are
    // left alone. The check for an empty title must come first, because calling back() on an empty
    // string is undefined.
    if (const auto at = title.find("{0}"); at != std::string::npos) title.erase(at, 3);
    while (!title.empty() && title.back() == ' ') title.pop_back();
    return title;
}

// A button with a small marker in its top-right corner, hidden until the page shows it.
GameObject& Marker(cButton& button) {
    GameObject& marker = PageKit::Panel(button.gameObject(), "Marker", {1, 0.2f, 0.2f, 1});
    // The centre is 10 units in from the corner and the marker is 44 wide, so it sticks out 12
    // units past the button's top and right edges.
    PageKit::Place(marker, {1, 1}, {-10, -10}, {44, 44});
    marker.GetComponent<engine::Image>()->shape = engine::ImageShape::Ellipse;
    marker.SetActive(false);
    return marker;
}

// Back handling is off unless asked for. Only one button of the page should ask for it, so that
// the key has a single meaning.
cButton& PlacedButton(GameObject& content, const char* name, eButton id, const std::string& caption,
                      engine::Vector2 anchor, engine::Vector2 size, bool respondToBack = false) {
    cButton& button = PageKit::Button(content, name, id, caption, respondToBack);
    PageKit::Place(button.gameObject(), anchor, {0, 0}, size);
    return button;
}

void Captions(GameObject& content, cResultsScreen& screen) {
    auto& score = PageKit::Text(content, "Score", "0", 72);
    PageKit::Place(score.gameObject(), {0.5f, 0.66f}, {0, 0}, {1000, 260});
    screen.m_ScoreText = &score;

    GameObject& caption = GameObject::Create("HighScoreCaption", &content.transform());
    PageKit::Place(caption, {0.5f, 0.8f}, {0, 0}, {900, 110});
    PageKit::Place(PageKit::Text(caption, "Title", HighScoreTitle(), 52).gameObject(), {0.35f, 0.5f}, {0, 0},
                   {560, 110});
    auto& best = PageKit::Text(caption, "Best", "0", 60);
    PageKit::Place(best.gameObject(), {0.8f, 0.5f}, {0, 0}, {300, 110});
    // The screen gets the whole caption object, not the label, so hiding it removes the title and
    // the number together. The number is handed over separately so that it can be rewritten.
    screen.m_HighScoreText = &caption;
    screen.m_ExternalHighScoreText = &best;

    GameObject& banner = PageKit::Panel(content, "NewHighScore", {1, 0.75f, 0.1f, 1});
    // The banner stands at the caption's anchor, 0.8 of the height, so the two are meant to
    // replace each other and not to show together.
    PageKit::Place(banner, {0.5f, 0.8f}, {0, 0}, {820, 130});
    PageKit::Text(banner, "Title", "NEW BEST!", 64).rectTransform().Stretch();
    banner.AddComponent<engine::Animator>().SetController(FlashController());
    banner.SetActive(false);
    screen.m_NewHighScoreText = &banner;

    GameObject& confetti = GameObject::Create("Confetti", &content.transform());
    confetti.AddComponent<engine::RectTransform>().Stretch();
    const engine::Color colours[] = {{1, 0.3f, 0.3f, 1}, {0.3f, 0.8f, 1, 1}, {1, 0.9f, 0.2f, 1}, {0.4f, 1, 0.4f, 1}};
    // Twelve pieces spread from 0.08 to about 0.92 of the width, cycling through four colours and
    // three heights. Piece 5 gets the second colour, x = 0.08 + 0.38 = 0.46 and y = 0.9 - 0.06 =
    // 0.84. The 4 has to match the length of the colour array, or the index could run past its
    // end.
    for (int i = 0; i < 12; ++i) {
        GameObject& piece = PageKit::Panel(confetti, "Piece", colours[i % 4]);
        PageKit::Place(piece, {0.08f + 0.076f * static_cast<float>(i), 0.9f - 0.03f * static_cast<float>(i % 3)},
                       {0, 0}, {26, 40});
    }
    confetti.SetActive(false);
    screen.m_ConfettiPFX = &confetti;
}

void Avatar(GameObject& content, cResultsScreen& screen) {
    GameObject& row = GameObject::Create("MyScore", &content.transform());
    // The row is placed before it is filled. It has the width of a board's rows but is 120 high
    // instead of 96, and it is built directly, without the template.
    PageKit::Place(row, {0.5f, 0.53f}, {0, 0}, {LeaderboardWidgets::kRowWidth, 120});
    screen.m_MyFBScoreDisplay = &LeaderboardWidgets::Row(row);

    // The social network's and the game services' boards, hidden on every show.
    const auto board = [&content](const char* name) -> GameObject& {
        // Both holders get the same place and size, so only one board can be read at a time. The
        // holder is already inactive when its board is built inside it, so the board stays out of
        // sight from the start.
        GameObject& holder = GameObject::Create(name, &content.transform());
        PageKit::Place(holder, {0.5f, 0.45f}, {0, 0}, {760, 200});
        holder.SetActive(false);
        return holder;
    };
    GameObject& friends = board("FBHolder");
    screen.m_FB_Holder = &friends;
    // The screen keeps the friends' display as well as its holder. For the global board further
    // down it keeps only the holder, and the returned display is not stored.
    screen.m_FBLeaderboardDisplay =
        &LeaderboardWidgets::Board(friends, {eSocialType::SOCIAL_SELF, eSocialType::SOCIAL_FACEBOOK}, true);
    GameObject& global = board("GCHolder");
    screen.m_GC_Holder = &global;
    LeaderboardWidgets::Board(global, {eSocialType::SOCIAL_SELF, eSocialType::SOCIAL_NATIVE}, false);
}

void Buttons(GameObject& content, cResultsScreen& screen) {
    cButton& gift = PlacedButton(content, "FreeGift", eButton::FREE_GIFT_ENTER, "Gift", {0.25f, 0.4f}, {400, 140});
    // The gift is given to the screen as its Button component and the capsule as a whole object,
    // so the screen can act on the first as a button and on the second by showing or hiding it.
    screen.m_FreeGiftButton = gift.gameObject().GetComponent<engine::Button>();
    screen.m_FreeGiftCTA = &Marker(gift);
    cButton& capsule =
        PlacedButton(content, "Capsule", eButton::PREMIUM_GATCHA_ENTER, "Capsule", {0.75f, 0.4f}, {400, 140});
    screen.m_PremiumGatchaButton = &capsule.gameObject();
    screen.m_PremiumGatchaCTAIcon = &Marker(capsule);

    PlacedButton(content, "Retry", eButton::RESULTS_SCREEN_RETRY, ScriptLocalization::UI_General::Play(), {0.5f, 0.29f},
                 {600, 170});
    // The id and the object's name differ here: "Home" carries RESULTS_SCREEN_PLAY and shows the
    // Back caption, so search for the id when tracing what a press does.
    PlacedButton(content, "Home", eButton::RESULTS_SCREEN_PLAY, ScriptLocalization::UI_General::Back(), {0.5f, 0.19f},
                 {420, 130}, true);

    PlacedButton(content, "Share", eButton::GAME_RESULT_SHARE, "Share", {0.2f, 0.085f}, {300, 120});
    cButton& signIn =
        PlacedButton(content, "SignIn", eButton::NATIVE_SERVICE_LOGIN, "Sign in", {0.5f, 0.085f}, {300, 120});
    // Sign-in and leaderboard share one slot, at 0.5 of the width. The leaderboard button starts
    // hidden so that they do not overlap, and whoever shows one must hide the other.
    cButton& board =
        PlacedButton(content, "Leaderboard", eButton::SHOW_LEADERBOARDS, "Scores", {0.5f, 0.085f}, {300, 120});
    board.gameObject().SetActive(false);
    // The fixed "Sign in" text stays as it is if the button has no label to attach to.
    if (auto* caption = signIn.gameObject().GetComponentInChildren<engine::Label>(true))
        LeaderboardWidgets::NativeLoginCaption(*caption);
    screen.m_NativeLoginButton = &signIn.gameObject();
    screen.m_NativeLeaderboardButton = &board.gameObject();
}

void BuildResultsPage(GameObject& root) {
    GameObject& content = PageKit::MakePage(root, cPage::ePage::RESULTS_SCREEN);
    PageKit::Panel(content, "Backdrop", {0.05f, 0.08f, 0.16f, 0.85f});
    // The screen component comes first because the three builders below write their pointers into
    // it. They do not read each other's results.
    auto& screen = content.AddComponent<cResultsScreen>();
    Captions(content, screen);
    Avatar(content, screen);
    Buttons(content, screen);
}

// Runs at program load, which ties the page id to its builder before any page is asked for.
const bool registered = PageContent::Register(cPage::ePage::RESULTS_SCREEN, BuildResultsPage);

}  // namespace
