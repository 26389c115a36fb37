// The free-gift page: a tap prompt over the gift box, which shakes open and reports the end of its
// animation; then the gift's amount, its currency's icon, and the leave and double buttons, which
// slide in once the gift is paid.
#include <memory>

#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/cFreeGiftAnimationEvents.h"
#include "game/UI/cFreeGiftScreen.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

namespace {

using engine::AnimationCurve;
using engine::GameObject;
using eButton = cButton::eButton;

// Sets the length of the opening, the end of its curves and the time of the event that reports the
// end, so changing it keeps the three together.
constexpr float kOpenSeconds = 1;
constexpr float kSlideSeconds = 0.3f;
// Offset that puts the buttons below their resting place. The holder's starting position and the
// clips use the same value, so the slide begins without a jump.
constexpr float kButtonsOffY = -600;

// Fires from the trigger alone. With hasExitTime false the transition does not wait for the
// current clip, and the exitTime value is not used.
engine::AnimatorStateTransition OnTrigger(const char* destination, const char* trigger) {
    return {.destination = destination,
            .conditions = {{engine::AnimatorConditionMode::If, trigger, 0}},
            .hasExitTime = false,
            .exitTime = 1};
}

// "Idle" rests; "Open" swells the box and reports its end.
std::shared_ptr<const engine::AnimatorController> BoxController() {
    // Made once and kept, so building the page again reuses the same controller.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("GiftBox");
        c->AddParameter("Idle", engine::AnimatorControllerParameterType::Trigger);
        c->AddParameter("Open", engine::AnimatorControllerParameterType::Trigger);
        c->AddState("Idle", 1, true);
        auto& open = c->AddState("Open", kOpenSeconds);
        // Grows the box from its size of 360 to 468, evenly on both axes, over one second.
        open.clip.curves.push_back({"", "scale.x", AnimationCurve::EaseInOut(0, 1, kOpenSeconds, 1.3f)});
        open.clip.curves.push_back({"", "scale.y", AnimationCurve::EaseInOut(0, 1, kOpenSeconds, 1.3f)});
        // Set at the very end of the clip, so it is reported once the swelling is done. The name
        // is matched as text, so renaming the handler means changing it here too.
        open.clip.events.push_back({kOpenSeconds, "AnimationComplete", ""});
        c->AddAnyStateTransition(OnTrigger("Open", "Open"));
        c->AddAnyStateTransition(OnTrigger("Idle", "Idle"));
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// Makes a clip that moves its own object vertically from fromY to toY. The length and the last key
// both come from kSlideSeconds, so the clip ends exactly at toY.
std::shared_ptr<const engine::AnimationClip> ButtonsClip(const char* name, float fromY, float toY) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = kSlideSeconds;
    clip->curves.push_back({"", "position.y", AnimationCurve::EaseInOut(0, fromY, kSlideSeconds, toY)});
    return clip;
}

// Sets the active state and returns the same object, which lets a part be hidden and linked in one
// expression.
GameObject& Shown(GameObject& object, bool shown) {
    object.SetActive(shown);
    return object;
}

// Builds both stages of the page together. The box and the prompt start visible, while the reward
// parts and the buttons start hidden or empty, so the screen only has to switch parts over as the
// gift is opened and paid.
void BuildFreeGiftPage(GameObject& root) {
    GameObject& content = PageKit::MakePage(root, cPage::ePage::FREE_GIFT_SCREEN);
    PageKit::Panel(content, "Backdrop", {0.05f, 0.08f, 0.16f, 0.85f});
    auto& screen = content.AddComponent<cFreeGiftScreen>();

    GameObject& box = PageKit::Panel(content, "GiftBox", {0.85f, 0.2f, 0.3f, 1});
    PageKit::Place(box, {0.5f, 0.5f}, {0, 0}, {360, 360});
    auto& animator = box.AddComponent<engine::Animator>();
    animator.SetController(BoxController());
    // Placed on the same object as the Animator, whose clip raises the event at the end of the
    // opening.
    box.AddComponent<cFreeGiftAnimationEvents>();
    screen.m_GiftBoxAnimator = &animator;
    // The box has a second role as the point where the reward's flying pieces start.
    screen.m_RewardSpawnPosition = &box;
    // A child of the box, so it is scaled along with it: 520 becomes 676 at the end of the
    // opening.
    GameObject& effect = PageKit::Panel(box, "OpenEffect", {1, 1, 0.6f, 0.4f});
    PageKit::Place(effect, {0.5f, 0.5f}, {0, 0}, {520, 520});
    screen.m_OpenBoxPFX = &Shown(effect, false);

    auto& prompt = PageKit::Text(content, "TapToOpen", ScriptLocalization::Notification::FreeGift(), 56);
    PageKit::Place(prompt.gameObject(), {0.5f, 0.3f}, {0, 0}, {900, 120});
    screen.m_TapToOpen = &prompt.gameObject();

    auto& title = PageKit::Text(content, "RewardTitle", ScriptLocalization::Notification::FreeGift(), 72);
    PageKit::Place(title.gameObject(), {0.5f, 0.8f}, {0, 0}, {1000, 160});
    screen.m_RewardTitleText = &Shown(title.gameObject(), false);
    // Left active, unlike the title and the icons, because with an empty text it shows nothing
    // until the amount is set.
    auto& amount = PageKit::Text(content, "RewardAmount", "", 96);
    PageKit::Place(amount.gameObject(), {0.5f, 0.7f}, {60, 0}, {400, 140});
    screen.m_RewardText = &amount;
    GameObject& gemIcon = PageKit::Panel(content, "RewardGems", {0.2f, 0.55f, 1, 1});
    // The icon stands 160 left of the middle and the amount 60 right of it, so together they read
    // as one centred line. The star icon below takes the same spot, since a gift pays one currency
    // and needs only one of the two.
    PageKit::Place(gemIcon, {0.5f, 0.7f}, {-160, 0}, {90, 90});
    gemIcon.GetComponent<engine::Image>()->shape = engine::ImageShape::Ellipse;
    screen.m_RewardGemsIcon = &Shown(gemIcon, false);
    GameObject& starIcon = PageKit::Panel(content, "RewardStars", {1, 0.85f, 0.2f, 1});
    PageKit::Place(starIcon, {0.5f, 0.7f}, {-160, 0}, {90, 90});
    starIcon.GetComponent<engine::Image>()->shape = engine::ImageShape::Ellipse;
    screen.m_RewardStarsIcon = &Shown(starIcon, false);
    auto& doubled = PageKit::Text(content, "Doubled", "x2", 96);
    PageKit::Place(doubled.gameObject(), {0.5f, 0.7f}, {0, 0}, {400, 140});
    screen.m_DoubledText = &Shown(doubled.gameObject(), false);

    GameObject& buttons = GameObject::Create("Buttons", &content.transform());
    // The holder starts at the lowered position and the clips move it as a whole, so the buttons
    // inside keep their places relative to each other.
    PageKit::Place(buttons, {0.5f, 0.15f}, {0, kButtonsOffY}, {1000, 160});
    auto& slide = buttons.AddComponent<engine::Animation>();
    // Keeps the buttons down until a clip is played by name.
    slide.playAutomatically = false;
    slide.AddClip(ButtonsClip(cFreeGiftScreen::kButtonsIn, kButtonsOffY, 0));
    // Start and end are the same, so this clip does not slide the buttons out: it sets them at the
    // lowered position at once and holds them there.
    slide.AddClip(ButtonsClip(cFreeGiftScreen::kButtonsOff, kButtonsOffY, kButtonsOffY));
    screen.m_ButtonsAnimation = &slide;
    // Makes one button under the moving holder. The last argument to PageKit::Button is true only
    // for the leave id, and every button starts inactive, so sliding the holder in shows nothing
    // until the wanted ones are switched on.
    const auto button = [&buttons](const char* name, eButton id, const std::string& caption, float x) -> GameObject& {
        cButton& b = PageKit::Button(buttons, name, id, caption, id == eButton::FREE_GIFT_LEAVE);
        PageKit::Place(b.gameObject(), {x, 0.5f}, {0, 0}, {420, 140});
        return Shown(b.gameObject(), false);
    };
    const std::string leave = ScriptLocalization::UI_General::Back();
    // Two leave buttons with one id cover the two layouts. On the holder's 1000 units the left one
    // spans 60 to 480 and the double button 520 to 940, so they fit side by side; the centre one
    // spans 290 to 710 and overlaps both, so it is for use on its own.
    screen.m_NextButtonLeft = &button("NextLeft", eButton::FREE_GIFT_LEAVE, leave, 0.27f);
    screen.m_NextButtonCentre = &button("NextCentre", eButton::FREE_GIFT_LEAVE, leave, 0.5f);
    screen.m_DoubleButton = &button("Double", eButton::FREE_GIFT_DOUBLE_REWARD, "x2", 0.73f);
}

// The registration happens as a side effect of initialising this constant, before main runs.
const bool registered = PageContent::Register(cPage::ePage::FREE_GIFT_SCREEN, BuildFreeGiftPage);

}  // namespace
