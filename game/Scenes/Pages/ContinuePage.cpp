// The continue page: the radial timer in the middle with the rally line above it, and below it the
// two ways to go on, paying gems (with the price) or watching a video.
#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/cContinueScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

namespace {

using engine::GameObject;

// Builds the page once and hands the screen the three parts it changes later: the rally line, the
// timer image and the price label. The texts start empty because their content is not known at
// build time.
void BuildContinuePage(GameObject& root) {
    GameObject& content = PageKit::MakePage(root, cPage::ePage::CONTINUE_SCREEN);
    PageKit::Panel(content, "Backdrop", {0.05f, 0.08f, 0.16f, 0.85f});
    auto& screen = content.AddComponent<cContinueScreen>();

    auto& rally = PageKit::Text(content, "Rally", "", 64);
    PageKit::Place(rally.gameObject(), {0.5f, 0.74f}, {0, 0}, {1000, 260});
    screen.m_ContinueMessage = &rally;

    GameObject& dial = PageKit::Panel(content, "TimerBack", {0.15f, 0.18f, 0.28f, 1});
    PageKit::Place(dial, {0.5f, 0.52f}, {0, 0}, {420, 420});
    dial.GetComponent<engine::Image>()->shape = engine::ImageShape::Ellipse;
    // The timer is a child of the dial, so it follows the dial's place, and the darker dial shows
    // through wherever the timer is not filled.
    GameObject& timer = PageKit::Panel(dial, "Timer", {0.3f, 0.85f, 0.35f, 1});
    auto& timerImage = *timer.GetComponent<engine::Image>();
    timerImage.shape = engine::ImageShape::Ellipse;
    // A filled image is cut to its fill amount instead of being resized. At 0.25 a quarter of the
    // circle, starting from the top, stays green.
    timerImage.type = engine::ImageType::Filled;
    timerImage.fillMethod = engine::FillMethod::Radial360;
    timerImage.fillOrigin = engine::FillOrigin::Top;
    screen.m_TimerImage = &timerImage;

    cButton& pay = PageKit::Button(content, "PayGems", cButton::eButton::CONTINUE_SCREEN_PAYGEMS, "", false);
    PageKit::Place(pay.gameObject(), {0.5f, 0.3f}, {0, 0}, {520, 150});
    // The price is written into the button's own caption, which is taken as its first child. This
    // relies on PageKit::Button creating the caption first, so add further children, such as the
    // gem, only after it.
    auto* price = pay.transform().GetChild(0).gameObject().GetComponent<engine::Label>();
    price->SetFontSize(64);
    screen.m_GemCostText = price;
    GameObject& gem = PageKit::Panel(pay.gameObject(), "Gem", {0.2f, 0.55f, 1, 1});
    // Centred 70 in from the button's left edge and 70 wide, the gem covers 35 to 105 of the 520,
    // leaving the middle to the price.
    PageKit::Place(gem, {0, 0.5f}, {70, 0}, {70, 70});

    // The screen is given no reference to this button; its id is what ties a press to the video
    // offer.
    cButton& video = PageKit::Button(content, "WatchVideo", cButton::eButton::CONTINUE_SCREEN_WATCHAD, "Video", false);
    PageKit::Place(video.gameObject(), {0.5f, 0.19f}, {0, 0}, {520, 150});
}

const bool registered = PageContent::Register(cPage::ePage::CONTINUE_SCREEN, BuildContinuePage);

}  // namespace
