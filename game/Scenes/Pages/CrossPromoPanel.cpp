/*
 * Builds a tappable promotion panel and the animation that shows and hides it. Add creates the
 * face, a body holding the video and the name, and the display component, then attaches a
 * controller that all panels share. Its states run from Off through In to On after "Show", and
 * through Out back to Off after "Hide", while "Reset" goes to Off directly. The curves find their
 * targets by path, so the body must keep the name the controller uses. The panel object stays
 * active even when hidden, and only its scale and the body change.
 */
#include "game/Scenes/Pages/CrossPromoPanel.h"

#include <memory>

#include "game/Scenes/PageKit.h"
#include "modules/UI/cButton.h"
#include "modules/UI/cCrossPromoVideoDisplay.h"
#include "modules/UI/cCrossPromoVideoStaticOff.h"
#include "modules/UI/cCrossPromoVideoStaticOn.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectTransform.h"

namespace CrossPromoPanel {

namespace {

using engine::AnimationCurve;
using engine::GameObject;

// Serves both as the length of the states and as the end time of their curves, so the two always
// match.
constexpr float kGrowSeconds = 0.25f;
// A 16:9 video with a line for the game's name below it.
constexpr engine::Vector2 kVideoSize{480, 270};
constexpr float kNameHeight = 60;
constexpr const char* kBody = "Body";

// The panel's scale, and whether its video and name show at all: a hidden panel has nothing on screen.
void Scale(engine::AnimatorState& state, AnimationCurve curve, bool shown) {
    // An empty path means the object carrying the Animator, here the panel itself. Only x and y
    // are driven; z keeps its value of 1.
    for (const char* axis : {"scale.x", "scale.y"}) state.clip.curves.push_back({"", axis, curve});
    // The switch is put on the body, a child, because turning off the panel would also turn off
    // the Animator that has to bring it back.
    state.clip.curves.push_back({kBody, "active", AnimationCurve::Constant(0, kGrowSeconds, shown ? 1.f : 0.f)});
}

// Has no condition, so it is taken by itself once the state has played through: exit time 1 is the
// full length of the clip.
engine::AnimatorStateTransition AtEnd(const char* destination) {
    return {.destination = destination, .conditions = {}, .hasExitTime = true, .exitTime = 1};
}

// Rests hidden in "Off", whose behaviour stops the videos once a hide has played; "Reset" jumps there
// at once.
std::shared_ptr<const engine::AnimatorController> PanelController() {
    // Built on the first call and then shared. The controller is handed out as const, so what
    // differs between panels must live in their own components.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("CrossPromoPanel");
        for (const char* trigger : {"Show", "Hide", "Reset"})
            c->AddParameter(trigger, engine::AnimatorControllerParameterType::Trigger);
        auto& off = c->AddState("Off", kGrowSeconds, true);
        off.AddBehaviour<cCrossPromoVideoStaticOff>();
        Scale(off, AnimationCurve::Constant(0, kGrowSeconds, 0), false);
        auto& in = c->AddState("In", kGrowSeconds);
        in.AddTransition(AtEnd("On"));
        Scale(in, AnimationCurve::EaseInOut(0, 0, kGrowSeconds, 1), true);
        auto& on = c->AddState("On", kGrowSeconds, true);
        on.AddBehaviour<cCrossPromoVideoStaticOn>();
        Scale(on, AnimationCurve::Constant(0, kGrowSeconds, 1), true);
        auto& out = c->AddState("Out", kGrowSeconds);
        out.AddTransition(AtEnd("Off"));
        // The body stays shown while the panel shrinks and is switched off only on reaching Off;
        // otherwise the video would vanish at the start of the hide.
        Scale(out, AnimationCurve::EaseInOut(0, 1, kGrowSeconds, 0), true);
        // These start from whatever state is current, so a "Hide" that comes while the panel is
        // still growing does not wait for On.
        c->AddAnyStateTransition(PageKit::OnTrigger("In", "Show"));
        c->AddAnyStateTransition(PageKit::OnTrigger("Out", "Hide"));
        c->AddAnyStateTransition(PageKit::OnTrigger("Off", "Reset"));
        c->layers().front().defaultState = "Off";
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

}  // namespace

GameObject& Add(GameObject& content, const std::string& location, engine::Vector2 anchor) {
    // The panel's face is the button; the display gives it its id.
    GameObject& panel = GameObject::Create("CrossPromo", &content.transform());
    // The height is 270 for the video plus 60 for the name, 330 in all.
    PageKit::Place(panel, anchor, {0, 0}, {kVideoSize.x, kVideoSize.y + kNameHeight});
    auto& face = panel.AddComponent<engine::Image>();
    face.color = {0.02f, 0.03f, 0.06f, 0.9f};
    panel.AddComponent<engine::Button>().targetGraphic = &face;
    panel.AddComponent<cButton>().m_bAccessButtonGlobally = true;
    // Matches the Off state, so the panel is already invisible before the Animator has applied its
    // first frame. The body is switched off below for the same reason.
    panel.transform().localScale = {0, 0, 1};

    GameObject& body = GameObject::Create(kBody, &panel.transform());
    body.AddComponent<engine::RectTransform>().Stretch();
    body.SetActive(false);
    GameObject& video = GameObject::Create("Video", &body.transform());
    // Centred 135 below the top edge, the video fills the upper 270; the name is centred 30 above
    // the bottom edge and fills the remaining 60, so they meet without a gap.
    PageKit::Place(video, {0.5f, 1}, {0, -kVideoSize.y / 2}, kVideoSize);
    auto& image = video.AddComponent<engine::RawImage>();
    // Lets a tap on the video through to the panel's face, which is the button's target.
    image.raycastTarget = false;
    auto& name = PageKit::Text(body, "GameName", "", 40);
    PageKit::Place(name.gameObject(), {0.5f, 0}, {0, kNameHeight / 2}, {kVideoSize.x, kNameHeight});

    panel.AddComponent<engine::Animator>().SetController(PanelController());
    auto& display = panel.AddComponent<cCrossPromoVideoDisplay>();
    display.m_Location = location;
    display.m_VideoImage = &image;
    display.m_GameName = &name;
    return panel;
}

}  // namespace CrossPromoPanel
