/*
 * Shows the daily set, animates progress made since the player last looked, and pays the reward.
 * Setup draws the last seen progress and decides whether bars must move; Update then waits out the
 * opening delay, runs the animation and lets FinishBarAnimation settle panels and buttons. The
 * pairs in m_ChallengeProgress carry the old and new values from one step to the next. An expired
 * set is replaced when nothing is left to animate and no finished set is waiting to be collected.
 * Slots count from 0 here, while the manager's progress, type and quantity queries count from 1.
 */
#include "game/UI/cDailyChallengesScreen.h"

#include <algorithm>
#include <optional>

#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cGemOperations.h"
#include "game/Managers/cTweakablesManager.h"
#include "localisation/ScriptLocalization.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/UserNotifications/cLocalNotificationRules.h"
#include "modules/UserNotifications/cUserNotificationManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

using eChallengeTypes = cDailyChallengeManager::eChallengeTypes;
using eSound = cAudioManager::eSound;
using Terms = ScriptLocalization::UI_DailyChallenges;

// Seconds of unscaled time before bars move or an expired set is replaced by Update.
constexpr float kOpenDelay = 0.5f;
constexpr std::int32_t kDefaultRewardGems = 10;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void Fill(const engine::Ref<engine::Image>& bar, float amount) {
    if (bar) bar->SetFillAmount(amount);
}

std::string WithNumber(std::string text, std::int32_t number) {
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
    return text;
}

// Both the labels and the payout use this, so the amount shown and the amount paid come from the
// same setting.
std::int32_t RewardGems() {
    return Main::TweakablesManager ? Main::TweakablesManager->m_nDailyChallengeRewardGems : kDefaultRewardGems;
}

cSaveDataComponent_Player::cSaveDataPlayer* PlayerSave() {
    return Main::SaveDataComponentPlayer ? &Main::SaveDataComponentPlayer->GetSaveData() : nullptr;
}

cAudioManager* Audio() { return Main::AudioManager.get(); }

// A type's title term, and whether it carries the quantity.
struct Title {
    // Kept as a function so that the text is fetched when a title is set, not when the table entry
    // is made.
    std::string (*term)();
    bool withQuantity;
};

// A type without an entry gives no title, and SetChallengeTitle then leaves the label's old text.
// A new challenge type therefore needs a case here, with false when its wording has no number.
std::optional<Title> TitleOf(eChallengeTypes type) {
    switch (type) {
        case eChallengeTypes::DISTANCE: return Title{&Terms::DailyChallenge_DISTANCE, true};
        case eChallengeTypes::DISTANCE_TOTAL: return Title{&Terms::DailyChallenge_DISTANCE_TOTAL, true};
        case eChallengeTypes::ONFIRE: return Title{&Terms::DailyChallenge_ONFIRE, true};
        case eChallengeTypes::GEMS_TOTAL: return Title{&Terms::DailyChallenge_GEMS_TOTAL, true};
        case eChallengeTypes::KNOCKOUTS_TOTAL: return Title{&Terms::DailyChallenge_KNOCKOUTS_TOTAL, true};
        case eChallengeTypes::SPIN_TOTAL: return Title{&Terms::DailyChallenge_SPIN_TOTAL, true};
        case eChallengeTypes::STARS_TOTAL: return Title{&Terms::DailyChallenge_STARS_TOTAL, true};
        case eChallengeTypes::DIE_DEFENDER_TOTAL: return Title{&Terms::DailyChallenge_DIE_DEFENDER_TOTAL, true};
        case eChallengeTypes::DIE_CHARGER_TOTAL: return Title{&Terms::DailyChallenge_DIE_CHARGER_TOTAL, true};
        case eChallengeTypes::PLAY_RUN: return Title{&Terms::DailyChallenge_PLAY_RUN, true};
        case eChallengeTypes::UNLOCK_CHARACTERS: return Title{&Terms::DailyChallenge_UNLOCK_CHARACTERS, true};
        case eChallengeTypes::UNLOCK_STADIUM: return Title{&Terms::DailyChallenge_UNLOCK_STADIUM, true};
        case eChallengeTypes::GEMS: return Title{&Terms::DailyChallenge_GEMS, true};
        case eChallengeTypes::ONFIRE_TOTAL: return Title{&Terms::DailyChallenge_ONFIRE_TOTAL, true};
        case eChallengeTypes::STARS: return Title{&Terms::DailyChallenge_STARS, true};
        case eChallengeTypes::SMASH: return Title{&Terms::DailyChallenge_SMASH, true};
        case eChallengeTypes::SMASH_TOTAL: return Title{&Terms::DailyChallenge_SMASH_TOTAL, true};
        case eChallengeTypes::KNOCKOUTS: return Title{&Terms::DailyChallenge_KNOCKOUTS, true};
        case eChallengeTypes::KNOCKOUTS_CHARGER: return Title{&Terms::DailyChallenge_KNOCKOUTS_CHARGER, true};
        case eChallengeTypes::KNOCKOUTS_CHARGER_TOTAL:
            return Title{&Terms::DailyChallenge_KNOCKOUTS_CHARGER_TOTAL, true};
        case eChallengeTypes::OPEN_CHAR_SELECT: return Title{&Terms::DailyChallenge_OPEN_CHAR_SELECT, false};
        case eChallengeTypes::EQUIP_CHARACTER: return Title{&Terms::DailyChallenge_EQUIP_CHARACTER, false};
        case eChallengeTypes::OPEN_STADIUM_SELECT: return Title{&Terms::DailyChallenge_OPEN_STADIUM_SELECT, false};
        case eChallengeTypes::EQUIP_STADIUM: return Title{&Terms::DailyChallenge_EQUIP_STADIUM, false};
        default: return std::nullopt;
    }
}

}  // namespace

cDailyChallengesScreen::cDailyChallengesScreen() : CHECK_ANIM(engine::Animator::StringToHash(kTickOn)) {}

// Any slot other than 0 and 1 gives the third challenge's widgets. The lists are positional, so
// their order must match the fields of Widgets.
cDailyChallengesScreen::Widgets cDailyChallengesScreen::Challenge(int slot) {
    switch (slot) {
        case 0:
            return {m_Challenge1TitleText,     m_Challenge1ProgressText,  m_Challenge1ProgressImage, m_Challenge1CompletePanel,
                    m_Challenge1RefreshButton, m_Challenge1FillPFX,       m_Challenge1Tick};
        case 1:
            return {m_Challenge2TitleText,     m_Challenge2ProgressText,  m_Challenge2ProgressImage, m_Challenge2CompletePanel,
                    m_Challenge2RefreshButton, m_Challenge2FillPFX,       m_Challenge2Tick};
        default:
            return {m_Challenge3TitleText,     m_Challenge3ProgressText,  m_Challenge3ProgressImage, m_Challenge3CompletePanel,
                    m_Challenge3RefreshButton, m_Challenge3FillPFX,       m_Challenge3Tick};
    }
}

void cDailyChallengesScreen::SetChallengeTitle(engine::Label* label, eChallengeTypes challenge, int quantity) {
    const std::optional<Title> title = TitleOf(challenge);
    if (!label || !title) return;
    label->SetText(title->withQuantity ? WithNumber(title->term(), quantity) : title->term());
}

std::string cDailyChallengesScreen::QuantityRemainingText(std::int32_t remaining) {
    return WithNumber(Terms::DailyChallenge_ChallengeQuantityRemaining(), remaining);
}

bool cDailyChallengesScreen::Paused() const { return Main::GameManager && Main::GameManager->m_bPaused; }

// Without a manager this counts as not complete, which keeps the refresh buttons of single
// challenges hidden.
bool cDailyChallengesScreen::TutorialComplete() const {
    return m_DailyChallengeManager && m_DailyChallengeManager->m_bFTUEComplete;
}

void cDailyChallengesScreen::OnEnable() {
    if (!m_DailyChallengeManager) {
        m_DailyChallengeManager = Main::DailyChallengeManager;
        // The manager gets a link back to this page the first time the page finds it.
        if (m_DailyChallengeManager) m_DailyChallengeManager->m_DailyChallengeScreen = this;
    }
    if (!m_DailyChallengeManager) {
        engine::Log::Error("The daily challenges page found no challenge manager", this);
        return;
    }
    m_DailyChallengeManager->m_bDisplayAtNextRequest = false;
    const std::string gems = std::to_string(RewardGems());
    SetText(m_CollectButtonText, gems);
    SetText(m_CollectInfoText, gems);
    m_OpenDelayTimer = kOpenDelay;
    Setup();
}

void cDailyChallengesScreen::Setup() {
    // A set drawn because the old one expired starts unexpired, so a second pass draws it as it is.
    if (!SetupPass()) SetupPass();
}

// Returns false just when an expired set was replaced, so the widgets must be drawn again; a
// missing manager returns true because a repeat would not help.
bool cDailyChallengesScreen::SetupPass() {
    cDailyChallengeManager* manager = m_DailyChallengeManager.get();
    if (!manager) return true;
    Show(m_TimeRemaingHolder, manager->m_bFTUEComplete);
    for (int k = 0; k < cDailyChallengeManager::kChallenges; ++k)
        SetChallengeTitle(Challenge(k).title.get(), manager->GetChallengeType(k + 1),
                          manager->GetChallengeQuantity(k + 1));
    // 1 means no animation is due; any challenge whose progress differs from what was last seen
    // sets it to 0 below.
    m_ProgressBarLerpTimer = 1;

    bool allSeenComplete = true;
    for (int k = 0; k < cDailyChallengeManager::kChallenges; ++k) {
        const Widgets w = Challenge(k);
        SetText(w.progressText, QuantityRemainingText(manager->GetChallengeProgressQuantityRemaining(k + 1)));
        const float seen = manager->GetChallengeLastSeenProgressNormalised(k + 1);
        const float now = manager->GetChallengeProgressNormalised(k + 1);
        // x is the progress last seen and y the progress now. This copy must outlive
        // StoreLastSeenValues below, because the animation runs from x to y over later frames.
        m_ChallengeProgress[static_cast<std::size_t>(k)] = {seen, now};
        if (seen != now) m_ProgressBarLerpTimer = 0;
        Show(w.fillEffect, seen != now);
        // Drawn from the seen value, not the present one: a challenge that went from 0.6 to 1
        // opens with its bar at 0.6, and its complete panel waits for the end of the animation.
        if (seen < 1) {
            Fill(w.bar, seen);
            Show(w.completePanel, false);
            allSeenComplete = false;
        } else {
            Show(w.completePanel, true);
        }
    }

    // Tested before expiry, so a set already seen as complete stays on the page and its reward can
    // still be collected.
    if (allSeenComplete) {
        m_ProgressBarLerpTimer = 1;
        ShowAllCompleteButtons();
    } else if (m_ProgressBarLerpTimer >= 1 && manager->DailyChallengeRefreshRequired()) {
        // Reached just when no bar has to move; with progress still to show, the expiry check is
        // left to FinishBarAnimation.
        manager->RefreshDailyChallenges();
        return false;
    } else {
        ShowOpenChallengeButtons(m_ProgressBarLerpTimer < 1);
    }

    Show(m_TapToResume, Paused());
    manager->m_bDisplayAtNextRequest = false;
    // Comes after the seen values were read above; storing earlier would make seen and present
    // equal and leave nothing to animate.
    manager->StoreLastSeenValues();
    return true;
}

// Three cases: a collected reward offers the refresh button, an uncollected one offers the collect
// button, and during a pause a banner says the reward is ready in place of that button. A missing
// save counts as uncollected. Continue stays hidden until the reward is taken, and during a pause.
void cDailyChallengesScreen::ShowAllCompleteButtons() {
    const auto* save = PlayerSave();
    if (save && save->GetDailyChallengeRewardCollected()) {
        Show(m_CollectButton, false);
        Show(m_CollectInfoBanner, false);
        Show(m_ContinueButton, !Paused());
        Show(m_RefreshButton, true);
    } else {
        if (Paused()) {
            Show(m_CollectButton, false);
            Show(m_CollectInfoBanner, true);
            SetText(m_CollectInfoTitle, Terms::DailyChallenge_PauseRewardReady());
        } else {
            Show(m_CollectButton, true);
            Show(m_CollectInfoBanner, false);
        }
        Show(m_ContinueButton, false);
        Show(m_RefreshButton, false);
    }
    for (int k = 0; k < cDailyChallengeManager::kChallenges; ++k) Show(Challenge(k).refreshButton, false);
}

void cDailyChallengesScreen::ShowOpenChallengeButtons(bool barsAnimating) {
    Show(m_CollectButton, false);
    Show(m_CollectInfoBanner, true);
    SetText(m_CollectInfoTitle, Terms::DailyChallenge_RewardTitle());
    Show(m_RefreshButton, false);
    Show(m_ContinueButton, !barsAnimating && !Paused());
    for (int k = 0; k < cDailyChallengeManager::kChallenges; ++k)
        Show(Challenge(k).refreshButton,
             !barsAnimating && m_ChallengeProgress[static_cast<std::size_t>(k)].x != 1 && TutorialComplete());
}

void cDailyChallengesScreen::Update() {
    cDailyChallengeManager* manager = m_DailyChallengeManager.get();
    if (!manager) return;
    SetText(m_TimeRemainingText, manager->GetChallengeTimeRemainingString());
    if (m_OpenDelayTimer > 0) {
        // Unscaled time keeps the page running when it is opened over a paused game whose time
        // scale is zero.
        m_OpenDelayTimer = std::max(0.f, m_OpenDelayTimer - engine::Time::unscaledDeltaTime());
        return;
    }
    if (m_ProgressBarLerpTimer < 1) {
        AnimateBars();
    } else if (!(m_CollectButton && m_CollectButton->activeSelf()) && manager->DailyChallengeRefreshRequired()) {
        manager->RefreshDailyChallenges();
        Setup();
    }
}

// Runs for one second and moves the bars in a straight line: from 0.4 to 0.7, halfway through, the
// bar stands at 0.55.
void cDailyChallengesScreen::AnimateBars() {
    m_ProgressBarLerpTimer = std::min(1.f, m_ProgressBarLerpTimer + engine::Time::unscaledDeltaTime());
    for (int k = 0; k < cDailyChallengeManager::kChallenges; ++k) {
        const engine::Vector2 p = m_ChallengeProgress[static_cast<std::size_t>(k)];
        if (p.x == p.y) continue;
        Fill(Challenge(k).bar, p.x + (p.y - p.x) * m_ProgressBarLerpTimer);
        // Several bars may move together; the flag starts the fill sound once for all of them, and
        // FinishBarAnimation clears it for the next animation.
        if (!m_bBarFillupSFX_Playing) {
            m_bBarFillupSFX_Playing = true;
            if (cAudioManager* audio = Audio()) audio->TryPlaySound(eSound::SFX_CHALLENGEMETER_FILL);
        }
    }
    if (m_ProgressBarLerpTimer >= 1) FinishBarAnimation();
}

// Works from the present progress y, where the setup worked from the seen progress x, so
// challenges finished since the last look are now treated as complete.
void cDailyChallengesScreen::FinishBarAnimation() {
    if (cAudioManager* audio = Audio()) audio->StopSound(eSound::SFX_CHALLENGEMETER_FILL, false);
    m_bBarFillupSFX_Playing = false;
    bool allComplete = true;
    for (int k = 0; k < cDailyChallengeManager::kChallenges; ++k) {
        const Widgets w = Challenge(k);
        const engine::Vector2 p = m_ChallengeProgress[static_cast<std::size_t>(k)];
        Show(w.fillEffect, false);
        if (p.y < 1) {
            allComplete = false;
            Show(w.refreshButton, TutorialComplete());
        } else if (p.x != p.y) {
            Show(w.completePanel, true);
            if (w.tick) w.tick->SetTrigger(CHECK_ANIM);
            if (cAudioManager* audio = Audio()) audio->TryPlaySound(eSound::SFX_CHALLENGEMETER_END);
        }
    }
    if (allComplete) {
        // As in the setup, a complete set is handled before expiry, so its reward is offered even
        // when its time has run out.
        ShowAllCompleteButtons();
    } else if (!m_DailyChallengeManager->DailyChallengeRefreshRequired()) {
        Show(m_CollectButton, false);
        Show(m_CollectInfoBanner, true);
        SetText(m_CollectInfoTitle, Terms::DailyChallenge_RewardTitle());
        Show(m_ContinueButton, !Paused());
        Show(m_RefreshButton, false);
    } else {
        // The old set has expired unfinished. It is replaced after its last progress was shown,
        // and Setup then draws the new one.
        m_DailyChallengeManager->RefreshDailyChallenges();
        Setup();
    }
}

void cDailyChallengesScreen::CollectReward() {
    cDailyChallengeManager* manager = m_DailyChallengeManager.get();
    auto* save = PlayerSave();
    // Paid once per set: a second press, or one before all three are done, pays nothing.
    if (!manager || !save || !manager->RewardWaitingToBeCollected()) {
        engine::Log::Warning("No daily challenge reward waits to be collected", this);
        return;
    }
    // Read before the flag changes below, because the step to the first regular set further down
    // still needs to know it.
    const bool completesTutorial = !manager->m_bFTUEComplete;
    if (completesTutorial) {
        manager->m_bFTUEComplete = true;
        save->SetDailyChallengeFTUEComplete(true);
        cAnalyticsManager::LogFTUE("Daily Challenge");
    }
    // ShowAllCompleteButtons reads this flag, so a later opening of the page shows the refresh
    // button and not the collect button.
    save->SetDailyChallengeRewardCollected(true);
    cGemOperations::CollectDailyChallengeReward(RewardGems());
    Show(m_CollectButton, false);
    Show(m_CollectInfoBanner, false);
    Show(m_ContinueButton, !Paused());
    Show(m_RefreshButton, true);
    // The remaining time stays hidden during the tutorial set and appears here once that set is
    // collected.
    Show(m_TimeRemaingHolder, manager->m_bFTUEComplete);
    if (completesTutorial) {
        // The tutorial set is followed at once by new challenges; Setup redraws the page for them
        // and replaces the button states set just above.
        manager->SetDay1Challenges();
        Setup();
    }
    if (Main::UserNotificationManager)
        if (cLocalNotificationRules* rules = Main::UserNotificationManager->GetLocalNotificationRules())
            rules->SetDailyChallengeCompleted();
}

// The index goes to the manager unchanged, and the page is not redrawn here.
void cDailyChallengesScreen::DebugResetChallenge(int i) {
    if (m_DailyChallengeManager) m_DailyChallengeManager->ResetChallenge(i);
}
