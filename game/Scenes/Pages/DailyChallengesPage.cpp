// The daily challenges page: the countdown to the next set at the top, three challenge rows (title,
// what is left, a progress bar with its fill glow, a tick and a complete panel, and a skip button),
// then the reward banner, the collect and refresh-all buttons, and the way back.
#include <memory>
#include <string>

#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/cDailyChallengesScreen.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

namespace {

using engine::GameObject;
using eButton = cButton::eButton;

// Length of the tick's "On" state and end time of its curves, which must agree for the tick to
// reach full size.
constexpr float kTickSeconds = 0.4f;
constexpr engine::Color kBackdrop{0.05f, 0.08f, 0.16f, 0.85f};
// Used for the challenge rows and for the reward banner, so a change recolours both.
constexpr engine::Color kRow{0.12f, 0.16f, 0.28f, 1};
constexpr engine::Color kBarBack{0.2f, 0.24f, 0.36f, 1};
constexpr engine::Color kBarFill{0.3f, 0.85f, 0.35f, 1};

// The tick rests hidden; "Tick_On" pops it up to full size.
std::shared_ptr<const engine::AnimatorController> TickController() {
    // One controller, made on first use, serves the ticks of all three rows; each row has its own
    // Animator to play it.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("ChallengeTick");
        // The parameter name comes from the screen class, so the trigger and the condition below
        // cannot drift apart from it.
        c->AddParameter(cDailyChallengesScreen::kTickOn, engine::AnimatorControllerParameterType::Trigger);
        // The tick is hidden by zero scale, not by switching its object off, so that its Animator
        // stays active and can take the trigger.
        auto& idle = c->AddState("Idle", 1, true);
        idle.clip.curves.push_back({"", "scale.x", engine::AnimationCurve::Constant(0, 1, 0)});
        idle.clip.curves.push_back({"", "scale.y", engine::AnimationCurve::Constant(0, 1, 0)});
        // No transition leads from here back to "Idle", so a tick that has popped up does not hide
        // again by itself.
        auto& on = c->AddState("On", kTickSeconds);
        on.clip.curves.push_back({"", "scale.x", engine::AnimationCurve::EaseInOut(0, 0, kTickSeconds, 1)});
        on.clip.curves.push_back({"", "scale.y", engine::AnimationCurve::EaseInOut(0, 0, kTickSeconds, 1)});
        // Without an exit time the tick pops as soon as the trigger is set. The exitTime value
        // then plays no part, and neither does the threshold of 0 in the condition.
        c->AddAnyStateTransition({.destination = "On",
                                  .conditions = {{engine::AnimatorConditionMode::If, cDailyChallengesScreen::kTickOn, 0}},
                                  .hasExitTime = false,
                                  .exitTime = 1});
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// Switches the object off and gives the same object back, so a part can be hidden and stored in
// its field in one statement.
GameObject& Hidden(GameObject& object) {
    object.SetActive(false);
    return object;
}

// The screen has separate numbered fields for each challenge, so a row is told where to store its
// parts through pointers to them. They are used only during BuildRow. The rows below fill this by
// position, and completePanel, refreshButton and fillEffect have the same type: swapping two of
// them still compiles but links the wrong parts.
struct RowFields {
    engine::Ref<engine::Label>* title;
    engine::Ref<engine::Label>* progressText;
    engine::Ref<engine::Image>* bar;
    engine::Ref<engine::GameObject>* completePanel;
    engine::Ref<engine::GameObject>* refreshButton;
    engine::Ref<engine::GameObject>* fillEffect;
    engine::Ref<engine::Animator>* tick;
    eButton skip;
};

// Builds one row and writes each part the screen needs through the pointers in f, none of which
// may be null. The index is zero-based and sets only the name and the height; which challenge the
// row belongs to is decided by f.
void BuildRow(GameObject& content, int index, const RowFields& f) {
    GameObject& row = PageKit::Panel(content, "Challenge" + std::to_string(index + 1), kRow);
    // The anchors for the indices 0, 1 and 2 are 0.68, 0.53 and 0.38. A fourth row would fall at
    // 0.23, into the space of the reward banner and the refresh button.
    PageKit::Place(row, {0.5f, 0.68f - 0.15f * static_cast<float>(index)}, {0, 0}, {980, 250});

    auto& title = PageKit::Text(row, "Title", "", 44);
    PageKit::Place(title.gameObject(), {0.4f, 0.75f}, {0, 0}, {700, 90});
    *f.title = &title;
    auto& left = PageKit::Text(row, "Progress", "", 36);
    PageKit::Place(left.gameObject(), {0.4f, 0.2f}, {0, 0}, {700, 60});
    *f.progressText = &left;

    GameObject& back = PageKit::Panel(row, "BarBack", kBarBack);
    PageKit::Place(back, {0.4f, 0.45f}, {0, 0}, {700, 40});
    GameObject& glow = PageKit::Panel(back, "FillGlow", {1, 1, 0.6f, 0.35f});
    // Larger than the 700 by 40 track, so the glow sticks out 15 at either end and 12 above and
    // below. It is a sibling of the fill, not its child, and so is not tied to the fill amount.
    PageKit::Place(glow, {0.5f, 0.5f}, {0, 0}, {730, 64});
    *f.fillEffect = &Hidden(glow);
    GameObject& fill = PageKit::Panel(back, "Bar", kBarFill);
    fill.GetComponent<engine::RectTransform>()->Stretch();
    auto& bar = *fill.GetComponent<engine::Image>();
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillOrigin = engine::FillOrigin::Left;
    // The bar starts empty; Filled images are cropped to their amount, so 0.4 would show the left
    // 280 of the 700.
    bar.SetFillAmount(0);
    *f.bar = &bar;

    // Covers the whole row, and its alpha of 0.6 lets the title and the bar show through.
    GameObject& complete = PageKit::Panel(row, "Complete", {0.2f, 0.6f, 0.25f, 0.6f});
    complete.GetComponent<engine::RectTransform>()->Stretch();
    *f.completePanel = &Hidden(complete);
    GameObject& tick = PageKit::Panel(row, "Tick", {0.3f, 0.95f, 0.4f, 1});
    // The tick and the skip button share this spot. Both start out unseen, the tick by its scale
    // and the button by being inactive, and the row looks right only while at most one of them
    // shows.
    PageKit::Place(tick, {0.9f, 0.5f}, {0, 0}, {110, 110});
    tick.GetComponent<engine::Image>()->shape = engine::ImageShape::Ellipse;
    auto& animator = tick.AddComponent<engine::Animator>();
    animator.SetController(TickController());
    *f.tick = &animator;

    // The id differs per row and is what tells the three skip buttons apart when one is pressed.
    cButton& skip = PageKit::Button(row, "Skip", f.skip, "Skip", false);
    PageKit::Place(skip.gameObject(), {0.9f, 0.5f}, {0, 0}, {150, 110});
    *f.refreshButton = &Hidden(skip.gameObject());
}

void BuildDailyChallengesPage(GameObject& root) {
    GameObject& content = PageKit::MakePage(root, cPage::ePage::DAILY_CHALLENGE_SCREEN);
    PageKit::Panel(content, "Backdrop", kBackdrop);
    // Must come before the rows, since they are given the addresses of this component's fields.
    auto& screen = content.AddComponent<cDailyChallengesScreen>();

    GameObject& timeHolder = GameObject::Create("TimeRemaining", &content.transform());
    PageKit::Place(timeHolder, {0.5f, 0.86f}, {0, 0}, {900, 90});
    auto& time = PageKit::Text(timeHolder, "Time", "", 56);
    // The label fills its holder, so the countdown is moved or resized through the holder alone.
    time.rectTransform().Stretch();
    screen.m_TimeRemaingHolder = &timeHolder;
    screen.m_TimeRemainingText = &time;

    // The numbers in the field names and in the button id run one ahead of the index: index 0
    // fills the Challenge1 fields. Keep all eight entries of a row on the same number.
    BuildRow(content, 0,
             {&screen.m_Challenge1TitleText, &screen.m_Challenge1ProgressText, &screen.m_Challenge1ProgressImage,
              &screen.m_Challenge1CompletePanel, &screen.m_Challenge1RefreshButton, &screen.m_Challenge1FillPFX,
              &screen.m_Challenge1Tick, eButton::DAILY_CHALLENGE_SCREEN_SKIPCHALLENGE1});
    BuildRow(content, 1,
             {&screen.m_Challenge2TitleText, &screen.m_Challenge2ProgressText, &screen.m_Challenge2ProgressImage,
              &screen.m_Challenge2CompletePanel, &screen.m_Challenge2RefreshButton, &screen.m_Challenge2FillPFX,
              &screen.m_Challenge2Tick, eButton::DAILY_CHALLENGE_SCREEN_SKIPCHALLENGE2});
    BuildRow(content, 2,
             {&screen.m_Challenge3TitleText, &screen.m_Challenge3ProgressText, &screen.m_Challenge3ProgressImage,
              &screen.m_Challenge3CompletePanel, &screen.m_Challenge3RefreshButton, &screen.m_Challenge3FillPFX,
              &screen.m_Challenge3Tick, eButton::DAILY_CHALLENGE_SCREEN_SKIPCHALLENGE3});

    GameObject& banner = PageKit::Panel(content, "RewardBanner", kRow);
    // The banner and the collect button below share the anchor at 0.27, so they are alternatives:
    // both start hidden and showing one calls for the other to be off.
    PageKit::Place(banner, {0.5f, 0.27f}, {0, 0}, {980, 180});
    auto& bannerTitle = PageKit::Text(banner, "Title", "", 40);
    PageKit::Place(bannerTitle.gameObject(), {0.45f, 0.5f}, {0, 0}, {800, 160});
    auto& bannerGems = PageKit::Text(banner, "Gems", "", 56);
    PageKit::Place(bannerGems.gameObject(), {0.92f, 0.5f}, {0, 0}, {140, 120});
    screen.m_CollectInfoBanner = &Hidden(banner);
    screen.m_CollectInfoTitle = &bannerTitle;
    screen.m_CollectInfoText = &bannerGems;

    cButton& collect = PageKit::Button(content, "Collect", eButton::DAILY_CHALLENGE_SCREEN_COLLECTREWARD, "", false);
    PageKit::Place(collect.gameObject(), {0.5f, 0.27f}, {0, 0}, {520, 150});
    screen.m_CollectButton = &Hidden(collect.gameObject());
    // The caption is the button's first child as PageKit::Button makes it. It is empty until the
    // screen sets it, so the field must be linked for the button to have a text.
    screen.m_CollectButtonText = collect.transform().GetChild(0).gameObject().GetComponent<engine::Label>();

    // Starts hidden, like the other actions under the rows, so a freshly built page offers none of
    // them until the screen decides which apply.
    cButton& refreshAll =
        PageKit::Button(content, "RefreshAll", eButton::DAILY_CHALLENGE_SCREEN_REFRESHCHALLENGES, "New challenges", false);
    PageKit::Place(refreshAll.gameObject(), {0.5f, 0.18f}, {0, 0}, {620, 140});
    screen.m_RefreshButton = &Hidden(refreshAll.gameObject());

    cButton& leave = PageKit::Button(content, "Continue", eButton::DAILY_CHALLENGE_SCREEN_CONTINUE,
                                     ScriptLocalization::UI_General::Back(), true);
    // Anchored to the bottom edge, 160 up, and not to a share of the height, so its distance from
    // the edge stays fixed on taller pages.
    PageKit::Place(leave.gameObject(), {0.5f, 0}, {0, 160}, {420, 140});
    screen.m_ContinueButton = &Hidden(leave.gameObject());

    auto& resume = PageKit::Text(content, "TapToResume", "Tap to resume", 48);
    // Takes the same place as the leave button. The two are different ways out of the page, and
    // both wait hidden so that they do not overlap.
    PageKit::Place(resume.gameObject(), {0.5f, 0}, {0, 160}, {900, 100});
    screen.m_TapToResume = &Hidden(resume.gameObject());
}

// Runs Register during static initialisation, with the builder stored for later; no page object is
// made at this point.
const bool registered = PageContent::Register(cPage::ePage::DAILY_CHALLENGE_SCREEN, BuildDailyChallengesPage);

}  // namespace
