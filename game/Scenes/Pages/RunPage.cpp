// The run page: the pause control in the upper right (pausing on touch-down, and on the back key), the
// distance run at the top, the on-fire meter sliding in from the left edge, and the score-chase
// avatar under the distance. The top keeps clear of the top bars and the run-start banner below them.
#include <memory>

#include "framework/SocialPlay/SocialTypes.h"
#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/cGameplayScreen.h"
#include "game/UI/cInGamePauseButton.h"
#include "game/UI/cOnFireBar.h"
#include "game/UI/cScoreChaseAvatar.h"
#include "modules/Social/cAvatarDisplay.h"
#include "modules/UI/cTextUpdater.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/PointerTrigger.h"
#include "platform/engine/RectTransform.h"

namespace {

using engine::GameObject;
using eSocialType = Kelvane::SocialPlay::eSocialType;

// The meter's resting place on screen and off it, canvas units from the left edge.
constexpr float kMeterOnX = 230;
// The meter is 420 wide, so half of it is 210. Centred at -260 its right edge is at -50, fully off
// screen; centred at 230 its left edge is 20 units inside. A wider meter needs both values moved.
constexpr float kMeterOffX = -260;
constexpr float kMeterSlideSeconds = 0.3f;

// Eases position.x of the object that carries the animation, since the path is empty. With equal
// ends the curve is flat and simply holds the place.
std::shared_ptr<const engine::AnimationClip> MeterClip(const char* name, float fromX, float toX, float length) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->curves.push_back({"", "position.x", engine::AnimationCurve::EaseInOut(0, fromX, length, toX)});
    return clip;
}

void Pause(GameObject& content) {
    cButton& button = PageKit::Button(content, "Pause", cButton::eButton::GAMEPLAY_PAUSE, "II", true);
    PageKit::Place(button.gameObject(), {1, 1}, {-110, -400}, {150, 150});
    // The handler keeps its own Ref and tests it before use, so it does not call through an empty
    // reference if the button is no longer there.
    engine::Ref<cButton> pressed = &button;
    button.gameObject().AddComponent<engine::PointerTrigger>().onPointerDown.Add([pressed] {
        // Passes the press on at touch-down instead of waiting for the finger to lift.
        if (pressed) pressed->PointerDown();
    });
    button.gameObject().AddComponent<cInGamePauseButton>().m_Image = button.gameObject().GetComponent<engine::Image>();
}

void Distance(GameObject& content) {
    auto& label = PageKit::Text(content, "Distance", "0", 110);
    PageKit::Place(label.gameObject(), {0.5f, 1}, {0, -400}, {600, 150});
    // The updater sits on the label's own object and is told only which value to show. The "0" is
    // what stands there until it writes one.
    auto& updater = label.gameObject().AddComponent<cTextUpdater>();
    updater.m_TextType = cTextUpdater::eText::CURRENT_DISTANCE;
}

void OnFireMeter(GameObject& content) {
    GameObject& meter = GameObject::Create("OnFireBar", &content.transform());
    // Starts at the off-screen place, so the meter is out of view even before a clip has been
    // played.
    PageKit::Place(meter, {0, 0.62f}, {kMeterOffX, 0}, {420, 90});
    auto& animation = meter.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    animation.clip = cOnFireBar::kStaticOff;
    // Holds the meter off screen: start and end are the same, so 0.01 s is enough. The slide in
    // and the slide out have mirrored ends, so each begins where the other finishes and the meter
    // does not jump.
    animation.AddClip(MeterClip(cOnFireBar::kStaticOff, kMeterOffX, kMeterOffX, 0.01f));
    animation.AddClip(MeterClip(cOnFireBar::kTransIn, kMeterOffX, kMeterOnX, kMeterSlideSeconds));
    animation.AddClip(MeterClip(cOnFireBar::kTransOut, kMeterOnX, kMeterOffX, kMeterSlideSeconds));

    auto& bar = meter.AddComponent<cOnFireBar>();
    bar.m_HolderSprite = PageKit::Panel(meter, "Holder", {0.08f, 0.08f, 0.12f, 0.85f}).GetComponent<engine::Image>();
    GameObject& fill = PageKit::Panel(meter, "Fill", {1, 1, 1, 1});
    PageKit::Place(fill, {0.5f, 0.5f}, {30, 0}, {330, 56});
    auto& fillImage = *fill.GetComponent<engine::Image>();
    // A filled image is cut to a share of its width, so the bar grows from the left edge without
    // being stretched or resized.
    fillImage.type = engine::ImageType::Filled;
    fillImage.fillMethod = engine::FillMethod::Horizontal;
    fillImage.fillOrigin = engine::FillOrigin::Left;
    fillImage.color = {1, 0.55f, 0.1f, 1};
    bar.m_FillSprite = &fillImage;
    // Copied from the image, so the bar's stored colour and the colour first shown are the same.
    // Change the colour on the image above and this follows.
    bar.m_Color = fillImage.color;
    GameObject& icon = PageKit::Panel(meter, "Icon", {1, 0.35f, 0.05f, 1});
    PageKit::Place(icon, {0, 0.5f}, {45, 0}, {70, 70});
    auto& iconImage = *icon.GetComponent<engine::Image>();
    iconImage.shape = engine::ImageShape::Ellipse;
    bar.m_IconSprite = &iconImage;
    // Has the fill's exact place and size, so the word stays centred on the bar however much of it
    // is filled.
    PageKit::Place(PageKit::Text(meter, "Label", "FIRE", 40).gameObject(), {0.5f, 0.5f}, {30, 0}, {330, 56});
}

void ScoreChase(GameObject& content) {
    GameObject& chase = GameObject::Create("ScoreChase", &content.transform());
    // Placed right under the distance label: that label is centred at -400 and 150 high, so it
    // ends at -475, and this one is centred at -530 and 110 high, so it begins there. Resizing
    // either means moving the other.
    PageKit::Place(chase, {0.5f, 1}, {0, -530}, {420, 110});
    auto& avatar = chase.AddComponent<Varnel::VNSocial::cAvatarDisplay>();
    GameObject& display = PageKit::Panel(chase, "Display", {0.05f, 0.08f, 0.16f, 0.7f});
    auto& score = PageKit::Text(display, "Score", "", 56);
    score.rectTransform().Stretch();
    // The score is the only part given to this display; it has no rank, picture or name to fill.
    avatar.m_Score = &score;
    // Only the inner panel is hidden. The outer object, which carries both components, stays
    // active, so they can still bring the panel back.
    display.SetActive(false);

    auto& scoreChase = chase.AddComponent<cScoreChaseAvatar>();
    scoreChase.m_SocialTypes = {eSocialType::SOCIAL_SELF, eSocialType::SOCIAL_FACEBOOK};
    scoreChase.m_DisplayObject = &display;
    scoreChase.m_ShowMe = true;
    scoreChase.m_DisplayType = cScoreChaseAvatar::eDisplayType::SHOW_DIFFERENCE;
}

void BuildRunPage(GameObject& root) {
    GameObject& content = PageKit::MakePage(root, cPage::ePage::GAMEPLAY_SCREEN);
    content.AddComponent<cGameplayScreen>();
    Distance(content);
    OnFireMeter(content);
    ScoreChase(content);
    Pause(content);
}

// Registers the builder at program load; the constant itself is not read afterwards.
const bool registered = PageContent::Register(cPage::ePage::GAMEPLAY_SCREEN, BuildRunPage);

}  // namespace
