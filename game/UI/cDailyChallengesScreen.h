// The daily challenges page: the three current challenges with progress bars that animate from the
// progress last shown to the progress now, the countdown to the next set, and the reward once all
// three are done. It redraws from the manager every time it opens and after every refresh.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/Managers/cDailyChallengeManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Label;
}  // namespace engine

class cDailyChallengesScreen : public engine::Component {
public:
    static constexpr const char* kTickOn = "Tick_On";

    cDailyChallengesScreen();

    void OnEnable() override;
    void Update() override;

    void Setup();
    void RefreshPage() { Setup(); }
    // The collect button: pays the reward, and after the tutorial's reward sets the first day's set.
    void CollectReward();
    // The challenge's localised title with {0} = quantity; the label is left as it was for a type
    // without a title.
    static void SetChallengeTitle(engine::Label* label, cDailyChallengeManager::eChallengeTypes challenge,
                                  int quantity);
    void DebugResetChallenge(int i);
    // "UI/DailyChallenges/DailyChallenge_ChallengeQuantityRemaining" with {0} = remaining.
    static std::string QuantityRemainingText(std::int32_t remaining);

    engine::Ref<cDailyChallengeManager> m_DailyChallengeManager;
    engine::Ref<engine::GameObject> m_TimeRemaingHolder;
    engine::Ref<engine::Label> m_TimeRemainingText;
    engine::Ref<engine::Label> m_Challenge1TitleText;
    engine::Ref<engine::Label> m_Challenge1ProgressText;
    engine::Ref<engine::Image> m_Challenge1ProgressImage;
    engine::Ref<engine::GameObject> m_Challenge1CompletePanel;
    engine::Ref<engine::GameObject> m_Challenge1RefreshButton;
    engine::Ref<engine::GameObject> m_Challenge1FillPFX;
    engine::Ref<engine::Animator> m_Challenge1Tick;
    engine::Ref<engine::Label> m_Challenge2TitleText;
    engine::Ref<engine::Label> m_Challenge2ProgressText;
    engine::Ref<engine::Image> m_Challenge2ProgressImage;
    engine::Ref<engine::GameObject> m_Challenge2CompletePanel;
    engine::Ref<engine::GameObject> m_Challenge2RefreshButton;
    engine::Ref<engine::GameObject> m_Challenge2FillPFX;
    engine::Ref<engine::Animator> m_Challenge2Tick;
    engine::Ref<engine::Label> m_Challenge3TitleText;
    engine::Ref<engine::Label> m_Challenge3ProgressText;
    engine::Ref<engine::Image> m_Challenge3ProgressImage;
    engine::Ref<engine::GameObject> m_Challenge3CompletePanel;
    engine::Ref<engine::GameObject> m_Challenge3RefreshButton;
    engine::Ref<engine::GameObject> m_Challenge3FillPFX;
    engine::Ref<engine::Animator> m_Challenge3Tick;
    engine::Ref<engine::GameObject> m_ContinueButton;
    engine::Ref<engine::GameObject> m_TapToResume;
    engine::Ref<engine::GameObject> m_CollectButton;
    engine::Ref<engine::Label> m_CollectButtonText;
    engine::Ref<engine::GameObject> m_CollectInfoBanner;
    engine::Ref<engine::Label> m_CollectInfoTitle;
    engine::Ref<engine::Label> m_CollectInfoText;
    engine::Ref<engine::GameObject> m_RefreshButton;
    // 1 while no bar animates.
    float m_ProgressBarLerpTimer = 1;
    float m_OpenDelayTimer = 0;
    // Per challenge: x = progress last seen, y = progress now, both 0..1.
    std::array<engine::Vector2, cDailyChallengeManager::kChallenges> m_ChallengeProgress{};
    const int CHECK_ANIM;
    bool m_bBarFillupSFX_Playing = false;

private:
    // One challenge's widgets, by slot 0..2.
    struct Widgets {
        engine::Ref<engine::Label>& title;
        engine::Ref<engine::Label>& progressText;
        engine::Ref<engine::Image>& bar;
        engine::Ref<engine::GameObject>& completePanel;
        engine::Ref<engine::GameObject>& refreshButton;
        engine::Ref<engine::GameObject>& fillEffect;
        engine::Ref<engine::Animator>& tick;
    };
    Widgets Challenge(int slot);

    // One pass of Setup; false when a refresh was due and done, so the page is drawn again.
    bool SetupPass();
    void AnimateBars();
    void FinishBarAnimation();
    // The buttons once all three are complete as last seen.
    void ShowAllCompleteButtons();
    // The buttons while a challenge is still open.
    void ShowOpenChallengeButtons(bool barsAnimating);
    bool Paused() const;
    bool TutorialComplete() const;
};
