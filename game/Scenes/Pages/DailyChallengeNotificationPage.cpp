// The run-start banner: a strip below the top bars, over the run, holding either one challenge
// (title, what is left, its progress bar) or the time until new challenges.
#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/cDailyChallengeNotificationScreen.h"
#include "modules/UI/cSafeRegionHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

namespace {

using engine::GameObject;

// Makes two holders that share one strip, for the challenge and for the timer, and gives the
// screen both so that it can swap them. The strip itself stays the same for either.
void BuildDailyChallengeNotificationPage(GameObject& root) {
    GameObject& content = PageKit::MakePage(root, cPage::ePage::DAILY_CHALLENGE_NOTIFICATION_SCREEN);
    auto& banner = content.AddComponent<cDailyChallengeNotificationScreen>();

    GameObject& strip = PageKit::Panel(content, "Strip", {0.05f, 0.08f, 0.16f, 0.85f});
    // Centred 230 below the top edge and 160 high, the strip covers 150 to 310. The counter bars
    // are centred at 60 and 80 high, so they end at 100 and leave a gap of 50.
    PageKit::Place(strip, {0.5f, 1}, {0, -230}, {1000, 160});
    // The counter bars use the same helper setting, so the strip and the bars are treated alike on
    // a device with a cut-out.
    strip.AddComponent<cSafeRegionHelper>().m_HelperType = cSafeRegionHelper::eHelperType::TOP;

    GameObject& challenge = GameObject::Create("Challenge", &strip.transform());
    challenge.AddComponent<engine::RectTransform>().Stretch();
    auto& title = PageKit::Text(challenge, "Title", "", 40);
    PageKit::Place(title.gameObject(), {0.5f, 0.75f}, {0, 0}, {960, 60});
    auto& left = PageKit::Text(challenge, "Progress", "", 32);
    // On the strip's 1000 units this text covers 650 to 950, while the bar below is centred at 350
    // and 580 wide and so covers 60 to 640. Widening either one by more than a little makes them
    // overlap.
    PageKit::Place(left.gameObject(), {0.8f, 0.28f}, {0, 0}, {300, 50});
    GameObject& back = PageKit::Panel(challenge, "BarBack", {0.2f, 0.24f, 0.36f, 1});
    PageKit::Place(back, {0.35f, 0.28f}, {0, 0}, {580, 30});
    GameObject& fill = PageKit::Panel(back, "Bar", {0.3f, 0.85f, 0.35f, 1});
    // The fill spans the whole track and is cropped from the right by its fill amount: at 0.5 the
    // left 290 of 580 show. Do not resize it to show progress.
    fill.GetComponent<engine::RectTransform>()->Stretch();
    auto& bar = *fill.GetComponent<engine::Image>();
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillOrigin = engine::FillOrigin::Left;
    banner.m_ShowChallengeHolder = &challenge;
    banner.m_ChallengeTitleText = &title;
    banner.m_ChallengeProgressText = &left;
    banner.m_ChallengeProgressImage = &bar;

    GameObject& timer = GameObject::Create("Timer", &strip.transform());
    timer.AddComponent<engine::RectTransform>().Stretch();
    auto& time = PageKit::Text(timer, "Time", "", 56);
    time.rectTransform().Stretch();
    // The two holders cover the same area, so the banner starts with the challenge side active and
    // the timer side off.
    timer.SetActive(false);
    banner.m_ShowTimerHolder = &timer;
    banner.m_TimeRemainingText = &time;
}

// Registers the builder while statics are initialised. The constant exists only for that call and
// is not read afterwards.
const bool registered =
    PageContent::Register(cPage::ePage::DAILY_CHALLENGE_NOTIFICATION_SCREEN, BuildDailyChallengeNotificationPage);

}  // namespace
