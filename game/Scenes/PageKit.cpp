/*
 * Builds interface pages in code: one animator controller that slides and fades a page's content,
 * a skeleton of root and content, and small factories for panels, labels and buttons. A page
 * builder calls MakePage first and hangs its widgets under the content object it returns. The
 * controller's curves find that object by kContentName, so creation and animation must go on using
 * the same constant. Labels and buttons come back without a size, which a later Place or Stretch
 * gives them. TapRouter and OnUILayer work on the objects that exist when they run, so they belong
 * after the content is built.
 */
#include "game/Scenes/PageKit.h"

#include "game/UI/cTapToPlay.h"
#include "modules/Helpers/cGlobalData.h"
#include "modules/UI/cPageStaticOff.h"
#include "modules/UI/cPageStaticOn.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

namespace PageKit {

namespace {

using engine::AnimationCurve;
using engine::AnimatorConditionMode;
using engine::AnimatorStateTransition;

// How far the content slides up into place, canvas units.
constexpr float kSlide = 120;

// Content slides from `fromY` to `toY` and fades from `fromAlpha` to `toAlpha`.
void Slide(engine::AnimatorState& state, float fromY, float toY, float fromAlpha, float toAlpha) {
    // The height is eased while the alpha runs linearly, both over the full kTransitionSeconds.
    // Passing equal start and end values makes a clip that holds a pose instead of moving, which
    // is how On and Off use it.
    state.clip.curves.push_back(
        {kContentName, "position.y", AnimationCurve::EaseInOut(0, fromY, kTransitionSeconds, toY)});
    state.clip.curves.push_back(
        {kContentName, "alpha", AnimationCurve::Linear(0, fromAlpha, kTransitionSeconds, toAlpha)});
}

// With no condition attached, the state leaves on its exit time alone. In and Out rely on this to
// pass on to On and Off without a second trigger.
AnimatorStateTransition AtEnd(const std::string& destination) {
    return {.destination = destination, .conditions = {}, .hasExitTime = true, .exitTime = 1};
}

// The path through the states is Idle, then In and On after "TransitionIn", then Out and Off after
// "TransitionOut".
std::shared_ptr<const engine::AnimatorController> BuildController() {
    auto controller = std::make_shared<engine::AnimatorController>("PageController");
    controller->AddParameter("TransitionIn", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("TransitionOut", engine::AnimatorControllerParameterType::Trigger);
    // The resting state waits for a trigger; it carries no behaviour, so enabling the animator
    // ends nothing.
    controller->AddState("Idle", 0);
    // AddTransition hands back the state, so the exit and the curves are set in one expression.
    // The content rises from y -120 to 0 while its alpha goes from 0 to 1, in 0.25 seconds.
    Slide(controller->AddState("In", kTransitionSeconds).AddTransition(AtEnd("On")), -kSlide, 0, 0, 1);
    auto& on = controller->AddState("On", kTransitionSeconds, true);
    on.AddBehaviour<cPageStaticOn>();
    Slide(on, 0, 0, 1, 1);
    // The mirror of In: it starts from the pose that On holds and ends at the one that Off holds,
    // so the content does not jump between states.
    Slide(controller->AddState("Out", kTransitionSeconds).AddTransition(AtEnd("Off")), 0, -kSlide, 1, 0);
    auto& off = controller->AddState("Off", kTransitionSeconds, true);
    off.AddBehaviour<cPageStaticOff>();
    Slide(off, -kSlide, -kSlide, 0, 0);
    // Leaving from any state lets a trigger take effect in the middle of a slide as well as at
    // rest.
    controller->AddAnyStateTransition(OnTrigger("In", "TransitionIn"));
    controller->AddAnyStateTransition(OnTrigger("Out", "TransitionOut"));
    return controller;
}

}  // namespace

// Built on the first call and shared by the pages from then on. It is handed out as const because
// a change made for one page would show on the others.
std::shared_ptr<const engine::AnimatorController> PageController() {
    static const auto controller = BuildController();
    return controller;
}

// Expects a root without children, or the content would not be its first child. Widgets belong
// under the returned content: the curves move and fade only that object, so anything put directly
// on the root would stay in place.
engine::GameObject& MakePage(engine::GameObject& root, cPage::ePage id) {
    root.AddComponent<engine::RectTransform>().Stretch();
    engine::GameObject& content = engine::GameObject::Create(kContentName, &root.transform());
    content.AddComponent<engine::RectTransform>().Stretch();
    content.AddComponent<engine::CanvasGroup>();
    auto& page = root.AddComponent<cPage>();
    page.m_Page = id;
    page.m_AnimatorController = PageController();
    return content;
}

engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 offset,
                             engine::Vector2 size) {
    // An object that already has a rectangle, such as a stretched one from Panel, keeps it and is
    // only given new values.
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the actual
    // size. For example, anchor {0.5, 0} with offset {0, 220} centres the rectangle 220 units
    // above the middle of the parent's bottom edge.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(offset);
    return *rect;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Color colour) {
    engine::GameObject& panel = engine::GameObject::Create(name, &parent.transform());
    // Covers the whole parent until the caller gives it a fixed size with Place.
    panel.AddComponent<engine::RectTransform>().Stretch();
    auto& image = panel.AddComponent<engine::Image>();
    image.color = colour;
    image.raycastTarget = false;
    return panel;
}

engine::Label& Text(engine::GameObject& parent, const std::string& name, const std::string& text, float size) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent.transform());
    object.AddComponent<engine::RectTransform>();
    auto& label = object.AddComponent<engine::Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.alignment = engine::TextAnchor::MiddleCenter;
    // Lets a press on a caption reach the button face beneath it.
    label.raycastTarget = false;
    return label;
}

cButton& Button(engine::GameObject& parent, const std::string& name, cButton::eButton id, const std::string& caption,
                bool respondToBack) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent.transform());
    object.AddComponent<engine::RectTransform>();
    auto& face = object.AddComponent<engine::Image>();
    face.color = {0.12f, 0.36f, 0.75f, 1};
    auto& control = object.AddComponent<engine::Button>();
    control.targetGraphic = &face;
    // Stretched, so the caption follows whatever size the caller later gives the button.
    Text(object, "Caption", caption, 48).rectTransform().Stretch();
    auto& button = object.AddComponent<cButton>();
    button.m_Button = id;
    button.m_RespondToBackButton = respondToBack;
    button.m_bAccessButtonGlobally = true;
    return button;
}

void OnUILayer(engine::GameObject& object) {
    cGlobalData::SetLayerRecursively(&object.transform(), cGlobalData::Layer_UI());
}

cButton& IconButton(engine::GameObject& parent, const std::string& name, cButton::eButton id, engine::Color face,
                    engine::Color icon) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent.transform());
    object.AddComponent<engine::RectTransform>();
    auto& image = object.AddComponent<engine::Image>();
    image.color = face;
    auto& control = object.AddComponent<engine::Button>();
    control.targetGraphic = &image;
    // Panel turns off the icon's raycast target, so presses go through it to the face.
    Place(Panel(object, "Icon", icon), {0.5f, 0.5f}, {0, 0}, {70, 70});
    auto& button = object.AddComponent<cButton>();
    button.m_Button = id;
    button.m_bAccessButtonGlobally = true;
    return button;
}

void TapRouter(engine::GameObject& root, cPage::ePage id) {
    using ePage = cPage::ePage;
    if (id != ePage::TITLE_SCREEN && id != ePage::CONTINUE_SCREEN && id != ePage::FTUE_POPUP_SCREEN) return;
    engine::Transform* content = root.transform().Find(kContentName);
    if (!content) return;
    auto& router = engine::GameObject::Create("TapToPlay", content).AddComponent<cTapToPlay>();
    router.m_Pages = {id};
    // The tap that brought the page up is not taken for one meant for it.
    router.m_fInputDelayTime = 0.2f;
    // Passing true takes in inactive buttons too, so one that is switched on later is already
    // listed.
    for (cButton* button : root.GetComponentsInChildren<cButton>(true))
        if (auto* rect = button->gameObject().GetComponent<engine::RectTransform>())
            router.m_Buttons.emplace_back(rect);
}

// Without an exit time the transition does not wait for the running clip to finish, and the
// exitTime value plays no part.
AnimatorStateTransition OnTrigger(const std::string& destination, const std::string& trigger) {
    return {.destination = destination,
            .conditions = {{AnimatorConditionMode::If, trigger, 0}},
            .hasExitTime = false,
            .exitTime = 1};
}

}  // namespace PageKit
