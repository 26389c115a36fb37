// The title page: the game's name and the tap prompt in the middle, where a tap on the field starts
// the run; the selection, challenge and capsule buttons down the left, the free-gems and no-adverts
// offers down the right, the leaderboard, settings and credits along the bottom, a cross-promotion
// panel between the columns (hidden while there is no video) and a hidden debug control at the top.
// cTitleScreen chooses which of them show.
#include <memory>
#include <string>

#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/Scenes/Pages/CrossPromoPanel.h"
#include "game/UI/cBackButtonTitlePage.h"
#include "game/UI/cTitleScreen.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using eButton = cButton::eButton;

constexpr float kClipSeconds = 0.3f;
constexpr Vector2 kIconSize{180, 180};
constexpr Color kFace{0.12f, 0.36f, 0.75f, 1};
constexpr Color kOfferFace{0.1f, 0.55f, 0.3f, 1};

std::shared_ptr<AnimationClip> Clip(const char* name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = kClipSeconds;
    return clip;
}

void Scale(AnimationClip& clip, float from, float to) {
    for (const char* axis : {"scale.x", "scale.y"})
        clip.curves.push_back({"", axis, AnimationCurve::Linear(0, from, kClipSeconds, to)});
}

// The free-gems offer grows in and shrinks away, switched on at the start and off at the end.
void AddFreeGemsClips(engine::Animation& animation) {
    auto enable = Clip(cTitleScreen::kFreeGemsEnableClip);
    enable->curves.push_back({"", "active", AnimationCurve::Constant(0, kClipSeconds, 1)});
    Scale(*enable, 0, 1);
    auto disable = Clip(cTitleScreen::kFreeGemsDisableClip);
    Scale(*disable, 1, 0);
    disable->curves.push_back({"", "active", AnimationCurve::Linear(kClipSeconds - 0.01f, 1, kClipSeconds, 0)});
    animation.AddClip(enable);
    animation.AddClip(disable);
}

// The no-adverts button is shown and hidden by its activity; its clip settles it back to rest.
void AddNoAdsClip(engine::Animation& animation) {
    auto disable = Clip(cTitleScreen::kNoAdsDisableClip);
    Scale(*disable, 1.15f, 1);
    animation.AddClip(disable);
}

engine::Animation& Animated(GameObject& object) {
    auto& animation = object.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    return animation;
}

// A call-to-action marker on the button's upper right corner.
GameObject& Marker(cButton& button) {
    GameObject& marker = PageKit::Panel(button.gameObject(), "CTAIcon", {0.95f, 0.2f, 0.15f, 1});
    PageKit::Place(marker, {1, 1}, {-16, -16}, {48, 48});
    return marker;
}

cButton& Icon(GameObject& content, const char* name, eButton id, Color face, Color icon, Vector2 anchor,
              Vector2 offset) {
    cButton& button = PageKit::IconButton(content, name, id, face, icon);
    PageKit::Place(button.gameObject(), anchor, offset, kIconSize);
    return button;
}

void BuildTitlePage(GameObject& root) {
    GameObject& content = PageKit::MakePage(root, cPage::ePage::TITLE_SCREEN);
    auto& title = content.AddComponent<cTitleScreen>();

    auto& name = PageKit::Text(content, "Title", ScriptLocalization::App_Name(), 110);
    PageKit::Place(name.gameObject(), {0.5f, 0.75f}, {0, 0}, {1000, 200});

    // Drawn over a dark strip, so it reads over whichever stadium is behind it.
    GameObject& prompt = PageKit::Panel(content, "TapToPlay", {0.05f, 0.08f, 0.16f, 0.7f});
    PageKit::Place(prompt, {0.5f, 0.66f}, {0, 0}, {480, 120});
    PageKit::Text(prompt, "Prompt", ScriptLocalization::UI_General::Play(), 72).rectTransform().Stretch();
    title.m_TapToPlay = &prompt;

    cButton& character = Icon(content, "CharacterSelect", eButton::CHARACTER_SELECT_ENTER, kFace,
                              {0.95f, 0.8f, 0.65f, 1}, {0, 0.6f}, {150, 0});
    title.m_CharacterSelectButton = &character.gameObject();
    title.m_CharacterSelectCTAIcon = &Marker(character);
    title.m_StadiumSelectButton = &Icon(content, "StadiumSelect", eButton::STADIUM_SELECT_ENTER, kFace,
                                        {0.3f, 0.75f, 0.3f, 1}, {0, 0.5f}, {150, 0})
                                       .gameObject();
    title.m_DailyChallengeButton = &Icon(content, "DailyChallenge", eButton::DAILY_CHALLENGE_SCREEN_ENTER, kFace,
                                         {1, 0.85f, 0.25f, 1}, {0, 0.4f}, {150, 0})
                                        .gameObject();

    cButton& capsule = Icon(content, "PremiumGatcha", eButton::PREMIUM_GATCHA_ENTER, kFace, {0.75f, 0.4f, 0.95f, 1},
                            {1, 0.6f}, {-150, 0});
    title.m_PremiumGatchaButton = &capsule.gameObject();
    title.m_PremiumGatchaCTAIcon = &Marker(capsule);
    cButton& freeGems = Icon(content, "FreeGems", eButton::TITLE_SCREEN_FREE_GEMS, kOfferFace, {0.35f, 0.7f, 1, 1},
                             {1, 0.5f}, {-150, 0});
    auto& freeGemsAnimation = Animated(freeGems.gameObject());
    AddFreeGemsClips(freeGemsAnimation);
    title.m_FreeGemsButtonAnimation = &freeGemsAnimation;
    cButton& noAds = Icon(content, "NoAds", eButton::TITLE_SCREEN_REMOVE_ADS, kOfferFace, {0.95f, 0.3f, 0.25f, 1},
                          {1, 0.4f}, {-150, 0});
    auto& noAdsAnimation = Animated(noAds.gameObject());
    AddNoAdsClip(noAdsAnimation);
    title.m_NoAdsButtonAnimation = &noAdsAnimation;

    Icon(content, "Leaderboards", eButton::SHOW_LEADERBOARDS, kFace, {0.95f, 0.95f, 0.95f, 1}, {0.5f, 0}, {0, 400});
    auto& settings = PageKit::Button(content, "Settings", eButton::SETTINGS_SCREEN_ENTER,
                                     ScriptLocalization::UI_General::Settings(), false);
    PageKit::Place(settings.gameObject(), {0, 0}, {260, 220}, {420, 140});
    auto& credits = PageKit::Button(content, "Credits", eButton::CREDITS_SCREEN_ENTER,
                                    ScriptLocalization::UI_General::Credits(), false);
    PageKit::Place(credits.gameObject(), {1, 0}, {-260, 220}, {420, 140});

    cButton& debug = PageKit::IconButton(content, "DebugData", eButton::SHOW_DEBUG_INFO, {0.3f, 0.3f, 0.3f, 1},
                                         {0.8f, 0.8f, 0.8f, 1});
    PageKit::Place(debug.gameObject(), {0.5f, 1}, {0, -200}, {120, 80});
    title.m_DebugData = debug.gameObject().GetComponent<engine::Button>();
    CrossPromoPanel::Add(content, "TitleScreen", {0.5f, 0.345f});

    content.AddComponent<cBackButtonTitlePage>();
}

const bool registered = PageContent::Register(cPage::ePage::TITLE_SCREEN, BuildTitlePage);

}  // namespace
