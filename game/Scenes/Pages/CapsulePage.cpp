// The capsule draw page: the machine (a body, a chute and a ball of two halves) whose animation
// shakes it, drops the ball and opens it (events in the order sound, ball open, complete), the
// ball's flash, the price, the coming-soon note for a collection without premium characters left,
// and the pay, free-play and home buttons. The home button answers the back key.
#include <memory>
#include <string>

#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/cPremiumGatchaAnimationEvents.h"
#include "game/UI/cPremiumGatchaScreen.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RectTransform.h"

namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using eButton = cButton::eButton;

// The machine's draw: the sound as it shakes, the ball opening as it lands, the end a beat later.
constexpr float kDrawSeconds = 2.0f;
// The three event times must keep their order and stay below kDrawSeconds, or the clip would end
// before reaching them.
constexpr float kSoundAt = 0.1f;
// Also the moment the fall ends and the upper half starts to lift. The curves below fix the start
// of the fall at 0.6 and the end of the lift at 1.6, so this value has to stay between those two.
constexpr float kBallOpenAt = 1.3f;
constexpr float kCompleteAt = 1.9f;
// The ball halves: a sphere of this many interface units.
constexpr float kBallSize = 160;

// Made once and reused if the page is built again. The machine rests in Idle until "OpenGatcha" is
// set, and Open has no transition of its own leading out.
std::shared_ptr<const engine::AnimatorController> MachineController() {
    static const auto controller = [] {
        auto made = std::make_shared<engine::AnimatorController>("CapsuleMachine");
        made->AddParameter("OpenGatcha", engine::AnimatorControllerParameterType::Trigger);
        made->AddState("Idle", 0);
        auto& open = made->AddState("Open", kDrawSeconds);
        // The events name their handlers by string, so renaming a handler means changing it here
        // as well; the compiler will not notice a mismatch.
        open.clip.events = {{kSoundAt, "PlaySFX", ""}, {kBallOpenAt, "GatchaBallOpen", ""},
                            {kCompleteAt, "AnimationComplete", ""}};
        // The body shakes while the ball comes down the chute.
        AnimationCurve shake;
        // Nine keys from 0 to 0.8 seconds swing the body between -4 and 4: i = 0 gives -4 at 0, i
        // = 1 gives 4 at 0.1, and i = 8 gives -4 at 0.8.
        for (int i = 0; i <= 8; ++i) shake.AddKey(0.1f * static_cast<float>(i), i % 2 ? 4.f : -4.f);
        // Brings the body back upright; without this key it would stay tilted at -4.
        shake.AddKey(1.0f, 0);
        // Curve paths are relative to the object that carries the animator, so the names and
        // nesting made in Machine ("Body", "Ball", "Ball/Top") must match these strings.
        open.clip.curves.push_back({"Body", "rotation.z", shake});
        // The fall starts at 140, the offset Machine gives the ball, and ends at -260, the offset
        // of the flash. Change these numbers together.
        open.clip.curves.push_back({"Ball", "position.y", AnimationCurve::EaseInOut(0.6f, 140, kBallOpenAt, -260)});
        open.clip.curves.push_back({"Ball/Top", "position.y", AnimationCurve::EaseInOut(kBallOpenAt, 0, 1.6f, 90)});
        made->AddAnyStateTransition({.destination = "Open",
                                     .conditions = {{engine::AnimatorConditionMode::If, "OpenGatcha", 0}},
                                     .hasExitTime = false,
                                     .exitTime = 1});
        return made;
    }();
    return controller;
}

engine::MeshRenderer& BallHalf(GameObject& ball, const char* name, float y) {
    GameObject& half = GameObject::Create(name, &ball.transform());
    half.transform().localPosition = {0, y, -20};
    // Each half is a whole sphere squashed to half height, 160 by 80 by 160. With centres at -40
    // and 40 the lower one spans -80 to 0 and the upper one 0 to 80, so they meet in the middle.
    half.transform().localScale = {kBallSize, kBallSize / 2, kBallSize};
    // Each half gets its own material, so a colour set on one does not reach the other.
    auto material = engine::Material::Create(std::string("CapsuleBall") + name, Color{0.95f, 0.3f, 0.3f, 1});
    material->SetColor("_gumballrandom", Color{0.95f, 0.3f, 0.3f, 1});
    return half.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Sphere, material);
}

// Creates the machine's objects under the content and stores pointers to them in the screen. The
// object tree keeps them alive, so these parts must not be destroyed while the screen still uses
// them.
void Machine(GameObject& content, cPremiumGatchaScreen& screen) {
    GameObject& machine = GameObject::Create("Machine", &content.transform());
    PageKit::Place(machine, {0.5f, 0.5f}, {0, 80}, {700, 900});
    auto& animator = machine.AddComponent<engine::Animator>();
    animator.SetController(MachineController());
    machine.AddComponent<cPremiumGatchaAnimationEvents>();
    screen.m_Animator = &animator;

    GameObject& body = PageKit::Panel(machine, "Body", {0.75f, 0.4f, 0.95f, 1});
    // Anchors are fractions of the 900-unit machine: the body is centred at 495 and spans 185 to
    // 805, while the chute, centred at 135, spans 55 to 215. The two overlap by 30 units and show
    // no gap.
    PageKit::Place(body, {0.5f, 0.55f}, {0, 0}, {560, 620});
    GameObject& globe = PageKit::Panel(body, "Globe", {0.85f, 0.95f, 1, 0.6f});
    PageKit::Place(globe, {0.5f, 0.65f}, {0, 0}, {440, 360});
    globe.GetComponent<engine::Image>()->shape = engine::ImageShape::Ellipse;
    GameObject& chute = PageKit::Panel(machine, "Chute", {0.3f, 0.2f, 0.45f, 1});
    PageKit::Place(chute, {0.5f, 0.15f}, {0, 0}, {260, 160});

    GameObject& ball = GameObject::Create("Ball", &machine.transform());
    PageKit::Place(ball, {0.5f, 0.5f}, {0, 140}, {kBallSize, kBallSize});
    screen.m_BallBottomMeshRenderer = &BallHalf(ball, "Bottom", -kBallSize / 4);
    screen.m_BallTopMeshRenderer = &BallHalf(ball, "Top", kBallSize / 4);

    GameObject& flash = PageKit::Panel(machine, "Flash", {1, 1, 0.8f, 0.85f});
    PageKit::Place(flash, {0.5f, 0.5f}, {0, -260}, {420, 420});
    flash.GetComponent<engine::Image>()->shape = engine::ImageShape::Ellipse;
    // Starts hidden; the screen receives the object itself and can switch it on.
    flash.SetActive(false);
    screen.m_OpenGatchaBallPFX = &flash;
    // The first colour is the same red that both halves are created with.
    screen.m_ChosenBallColors = {{0.95f, 0.3f, 0.3f, 1}, {0.3f, 0.6f, 0.95f, 1}, {0.98f, 0.8f, 0.2f, 1}};
}

// The screen component is added before the parts, because Machine and the steps after it fill in
// its pointers as they create each object.
void BuildCapsulePage(GameObject& root) {
    GameObject& content = PageKit::MakePage(root, cPage::ePage::PREMIUM_GACHA_SCREEN);
    PageKit::Panel(content, "Backdrop", {0.05f, 0.08f, 0.16f, 0.85f});
    auto& screen = content.AddComponent<cPremiumGatchaScreen>();

    auto& title = PageKit::Text(content, "Title", "Capsule", 96);
    PageKit::Place(title.gameObject(), {0.5f, 0.88f}, {0, 0}, {1000, 160});
    Machine(content, screen);

    auto& price = PageKit::Text(content, "Price", "", 64);
    PageKit::Place(price.gameObject(), {0.5f, 0.25f}, {0, 0}, {600, 100});
    screen.m_bGemsNeededText = &price;

    GameObject& comingSoon = PageKit::Panel(content, "ComingSoon", {0.05f, 0.08f, 0.16f, 0.9f});
    PageKit::Place(comingSoon, {0.5f, 0.5f}, {0, 0}, {800, 200});
    PageKit::Text(comingSoon, "Caption", "Coming soon", 64).rectTransform().Stretch();
    // The screen holds the panel rather than its label, so one switch shows or hides the
    // background and the caption together.
    comingSoon.SetActive(false);
    screen.m_ComingSoonText = &comingSoon;

    cButton& pay = PageKit::Button(content, "Pay", eButton::PREMIUM_GATCHA_PAY, "Open", false);
    PageKit::Place(pay.gameObject(), {0.5f, 0.18f}, {0, 0}, {420, 140});
    screen.m_PayButton = &pay;
    // Shares both its id and its place with Pay, so a press on either raises the same action. The
    // two are alternatives: this one starts hidden, and showing both would stack them.
    cButton& free = PageKit::Button(content, "FreePlay", eButton::PREMIUM_GATCHA_PAY, "Free", false);
    PageKit::Place(free.gameObject(), {0.5f, 0.18f}, {0, 0}, {420, 140});
    free.gameObject().SetActive(false);
    screen.m_FreePlayButton = &free.gameObject();
    cButton& home = PageKit::Button(content, "Home", eButton::PREMIUM_GATCHA_LEAVE, ScriptLocalization::UI_General::Back(),
                                    true);
    // Anchored to the bottom edge: with a height of 140 and its centre at 220, the button spans
    // 150 to 290 units above it.
    PageKit::Place(home.gameObject(), {0.5f, 0}, {0, 220}, {420, 140});
    screen.m_HomeButton = &home.gameObject();
}

// Initialising this constant is what registers the page. Nothing outside refers to this object
// file by name, so a linker that drops it from a static library would leave the page a
// placeholder.
const bool registered = PageContent::Register(cPage::ePage::PREMIUM_GACHA_SCREEN, BuildCapsulePage);

}  // namespace
