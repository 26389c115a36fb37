/*
 * OnEnable does the one-time work: it copies the scores from the run data, submits and saves them,
 * and sets the page's parts to their starting look. Update then refreshes the rank, the gift
 * button, the score tally and the sign-in buttons each frame. The tally counts up from
 * m_ScoreTallyTimer, and its last step stops the ticking sound and, for a record, starts the
 * celebration.
 */
#include "game/UI/cResultsScreen.h"

#include <algorithm>
#include <string>

#include "framework/GameServices/GameServices.h"
#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cFreeGiftManager.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cGemOperations.h"
#include "game/UI/cPremiumGatchaScreen.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/Social/cAvatarDisplay.h"
#include "modules/Social/cFacebookManager.h"
#include "modules/Social/cLeaderboardDisplay.h"
#include "modules/Social/cSocialPlayerManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Time.h"

namespace {

using Kelvane::SocialPlay::eSocialType;
using Kelvane::SocialPlay::SocialPlay;
using eSound = cAudioManager::eSound;
using eLeaderboardDisplayType = Varnel::VNSocial::cLeaderboardDisplay::eLeaderboardDisplayType;

// Submitting the score, setting up the player's display and reading the highscore all use this one
// board name, so they refer to the same scores.
constexpr const char* kBoard = "Main";

const cRunData* RunData() { return Main::GameManager ? Main::GameManager->m_RunData.get() : nullptr; }

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

cResultsScreen::cResultsScreen() : ANIM_HIGHSCOREFLASH(engine::Animator::StringToHash("Flash")) {}

bool cResultsScreen::NewHighScore() const {
    const cRunData* run = RunData();
    return run && run->m_bHighscore;
}

void cResultsScreen::OnEnable() {
    SetActive(m_FB_Holder.get(), false);
    SetActive(m_GC_Holder.get(), false);
    const cRunData* run = RunData();
    // Both values are copied, so the tally and the rank line work from fixed numbers while the
    // page is open.
    m_Highscore = run ? run->m_nLastHighscore : 0;
    m_FinalScore = run ? run->m_nRunTotalDistance : 0;

    m_ScoreString = std::make_unique<cSpeedString>(64);
    m_ScoreString->Set("0");
    if (m_ScoreText) m_ScoreText->SetText(m_ScoreString->ToString());
    const std::int32_t saved =
        Main::SaveDataComponentPlayer ? Main::SaveDataComponentPlayer->GetSaveData().GetHighScore() : 0;
    if (m_ExternalHighScoreText) m_ExternalHighScoreText->SetText(std::to_string(saved));

    SetActive(m_ConfettiPFX.get(), false);
    // The animator is looked up once and kept for later showings of the page.
    if (!m_HighScoreAnimator && m_NewHighScoreText)
        m_HighScoreAnimator = m_NewHighScoreText->GetComponent<engine::Animator>();
    SetActive(m_NewHighScoreText.get(), false);
    // On a record both texts stay hidden at first; the new-record text appears only when the tally
    // ends, so the count does not give the result away.
    SetActive(m_HighScoreText.get(), !NewHighScore());

    m_ScoreTallyTimer = 0;
    // Coming back from the capsule page skips the ticking sound, though the tally itself still
    // starts again from zero.
    if (!cPremiumGatchaScreen::m_bComeFromGacha && Main::AudioManager)
        Main::AudioManager->TryPlaySound(eSound::SFX_SCORETICKING);

    auto* registry = SocialPlay::Manager();
    // The registry gets the score before the save and the upload request, so both come after the
    // new result is in place.
    if (registry) registry->UpdateMyScore(m_FinalScore, kBoard, 0, 0);
    if (Main::SaveDataManager) Main::SaveDataManager->SaveGame();
    // The cast gives null both for an absent registry and for one of another type, so one test
    // covers both.
    if (auto* game = dynamic_cast<Varnel::VNSocial::cSocialPlayerManager*>(registry)) game->RequestDatabaseUpload();

    eSocialType service = eSocialType::SOCIAL_SELF;
    if (registry && registry->Me() && registry->Me()->HasIdentity(eSocialType::SOCIAL_FACEBOOK)) {
        // The returned rank is not used here; UpdateMyRank asks for it again when the leaderboard
        // display has no position yet.
        registry->GetGlobalRank(eSocialType::SOCIAL_FACEBOOK);
        service = eSocialType::SOCIAL_FACEBOOK;
    }
    const bool premiumLeft = Main::CharacterManager && !Main::CharacterManager->HasUnlockedAllPremiumCharacters();
    // The icon needs both a character still to be won and enough gems to pay for a draw.
    SetActive(m_PremiumGatchaCTAIcon.get(), premiumLeft && cGemOperations::GetGemsRequiredToEnterGatcha() == 0);
    if (m_MyFBScoreDisplay)
        m_MyFBScoreDisplay->ChangeSocialPlayer(registry ? registry->Me() : nullptr, service, 0,
                                               eLeaderboardDisplayType::ALL_TIME_HIGHSCORES, kBoard, 0);
    SetFreeGift((Main::FreeGiftManager && Main::FreeGiftManager->IsFreeGiftReady()));
}

void cResultsScreen::OnDisable() {
    // Leaving in the middle of the tally would otherwise leave the ticking sound running, as only
    // the tally's last step stops it.
    if (Main::AudioManager) Main::AudioManager->StopSound(eSound::SFX_SCORETICKING, false);
}

void cResultsScreen::SetFreeGift(bool available) {
    m_bFreeGiftAvailable = available;
    if (m_FreeGiftButton) m_FreeGiftButton->SetInteractable(available);
    SetActive(m_FreeGiftCTA.get(), available);
}

void cResultsScreen::Update() {
    UpdateMyRank();
    // The button's own state serves as the memory of the last answer, so SetFreeGift runs only on
    // a change. Since the two differ here, the negated state is the new one.
    if (m_FreeGiftButton && (Main::FreeGiftManager && Main::FreeGiftManager->IsFreeGiftReady()) != m_FreeGiftButton->interactable())
        SetFreeGift(!m_FreeGiftButton->interactable());
    TallyScore();
    // The login is checked every frame, so the buttons swap as soon as the player signs in or out
    // with the page open.
    const bool signedIn = Kelvane::GameServices::GameServices::Agent().IsLoggedIn();
    SetActive(m_NativeLeaderboardButton.get(), signedIn);
    SetActive(m_NativeLoginButton.get(), !signedIn);
}

void cResultsScreen::UpdateMyRank() {
    if (!m_MyFBScoreDisplay) return;
    // Without a Facebook login the player is shown as first, with the highscore taken from the run
    // data.
    std::int32_t rank = 1;
    std::int32_t score = m_Highscore;
    if (cFacebookManager::IsLoggedIn()) {
        // The position counts from 0 and is negative while unknown, so position 0 is shown as rank
        // 1.
        if (m_FBLeaderboardDisplay && m_FBLeaderboardDisplay->m_MyPosition >= 0) {
            rank = m_FBLeaderboardDisplay->m_MyPosition + 1;
            score = m_FBLeaderboardDisplay->m_MyScore;
        } else if (auto* registry = SocialPlay::Manager()) {
            rank = registry->GetGlobalRank(eSocialType::SOCIAL_FACEBOOK);
            score = registry->Me() ? registry->Me()->GetHighscore(kBoard) : 0;
        }
    }
    m_MyFBScoreDisplay->UpdateRank(rank);
    m_MyFBScoreDisplay->UpdateScore(score);
}

void cResultsScreen::ShowScore(std::int32_t value) {
    // The label is rewritten only when the number changes, which saves setting the same text on
    // many frames of the tally.
    if (!m_ScoreString || !m_ScoreString->IsModified(value)) return;
    m_ScoreString->Set(kScorePrefix, value, kScoreSuffix);
    if (m_ScoreText) m_ScoreText->SetText(m_ScoreString->ToString());
}

void cResultsScreen::TallyScore() {
    // Once the timer has reached the full time this returns at once, so the closing steps below
    // run a single time per showing.
    if (m_ScoreTallyTimer >= m_ScoreTallyTime) return;
    // Stopping exactly at the full time makes the last share 1, so the count ends on the final
    // score. Before that the fraction is cut off: half of 1235 shows 617.
    m_ScoreTallyTimer = std::min(m_ScoreTallyTimer + engine::Time::deltaTime(), m_ScoreTallyTime);
    const float share = m_ScoreTallyTime > 0 ? std::clamp(m_ScoreTallyTimer / m_ScoreTallyTime, 0.f, 1.f) : 1.f;
    ShowScore(static_cast<std::int32_t>(share * static_cast<float>(m_FinalScore)));
    if (m_ScoreTallyTimer < m_ScoreTallyTime) return;
    if (Main::AudioManager) Main::AudioManager->StopSound(eSound::SFX_SCORETICKING, false);
    if (!NewHighScore()) return;
    // The text was hidden during the tally, so it is activated before its animator gets the
    // trigger.
    SetActive(m_NewHighScoreText.get(), true);
    if (m_HighScoreAnimator) m_HighScoreAnimator->SetTrigger(ANIM_HIGHSCOREFLASH);
    SetActive(m_ConfettiPFX.get(), true);
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(eSound::SFX_HIGHSCORE);
}
