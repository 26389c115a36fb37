/*
 * Chooses the title's buttons from saved progress when the page is enabled, then keeps the offers
 * current from Update. OnEnable puts both offer buttons in their disabled pose with their visible
 * flags false, and the later checks work from that state. The daily-challenge flag set there also
 * decides in every frame whether the gift box may appear.
 */
#include "game/UI/cTitleScreen.h"

#include <string>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cCharacterAudio.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cFreeGiftManager.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cGemOperations.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/Managers/cVideoAdsManager.h"
#include "modules/AdFramework/AdFrameworkInterface.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Helpers/cGlobalData.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/Store/cSimpleStoreItem.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"

namespace {

// How often the offers are checked, seconds.
constexpr float kCheckInterval = 1;

// Without a player save the tutorial counts as unfinished, so the page treats the player as new.
bool EquipTutorialComplete() {
    return Main::SaveDataComponentPlayer &&
           Main::SaveDataComponentPlayer->GetSaveData().GetEquipCharacterFTUEComplete();
}

bool TutorialRunsComplete() {
    return Main::SaveDataComponentPlayer && Main::SaveDataComponentPlayer->GetSaveData().GetFTUERunsComplete();
}

// Without a character manager the count is 0, which keeps the tap-to-play object shown in
// OnEnable.
int UnlockedCharacters() { return Main::CharacterManager ? Main::CharacterManager->GetNumUnlockedCharacters(true) : 0; }

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Poses the object as the clip leaves it, and stops there.
void PoseAtEnd(engine::Animation* animation, const char* clip) {
    // A missing animation, or a clip that does not start, leaves the object as it is.
    if (!animation || !animation->Play(clip)) return;
    animation->SetTime(1);
    animation->Sample();
    animation->Stop();
}

void PlaySound(cAudioManager::eSound sound) {
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(sound);
}

}  // namespace

void cTitleScreen::OnAwake() { Main::TitleScreen = this; }

void cTitleScreen::Start() {
    if (m_DebugData) m_DebugData->gameObject().SetActive(false);
    if (!EquipTutorialComplete() || !Main::GameManager || !Main::GameManager->m_RunningBack) return;
    if (cCharacterAudio* voice = Main::GameManager->m_RunningBack->m_CharacterAudio.get())
        voice->TryPlayTitleScreenSFX();
}

void cTitleScreen::OnEnable() {
    const bool equipped = EquipTutorialComplete();
    const int unlocked = UnlockedCharacters();
    // A player with a second character who has not equipped one is led to the character button.
    Show(m_TapToPlay, equipped || unlocked < 2);

    m_bDisableCharacterSelect = !equipped;
    // Before the equip tutorial is done, one unlocked character shows only the tap object and two
    // or more show only this button; afterwards both are shown.
    Show(m_CharacterSelectButton, equipped || unlocked >= 2);
    Show(m_StadiumSelectButton, !m_bDisableCharacterSelect);

    m_bDisableDailyChallenge = !(Main::DailyChallengeManager && Main::DailyChallengeManager->HasChallenges());
    Show(m_DailyChallengeButton, !m_bDisableDailyChallenge);

    m_bDisablePremiumGatcha = !TutorialRunsComplete();
    Show(m_PremiumGatchaButton, !m_bDisablePremiumGatcha);

    Show(m_CharacterSelectCTAIcon, Main::CharacterManager && Main::CharacterManager->GetPulseCharacterSelectButton());
    // The marker needs two things: a premium character still to unlock, and no more gems required
    // to enter.
    Show(m_PremiumGatchaCTAIcon, Main::CharacterManager && !Main::CharacterManager->HasUnlockedAllPremiumCharacters() &&
                                     cGemOperations::GetGemsRequiredToEnterGatcha() == 0);

    m_fFreeGemsTimer = 0;
    // The flag must match the pose set next, because UpdateFreeGems plays a clip only when
    // availability differs from it.
    m_bFreeGemsButtonVisible = false;
    PoseAtEnd(m_FreeGemsButtonAnimation.get(), kFreeGemsDisableClip);
    m_fNoAdsTimer = 0;
    m_bNoAdsButtonVisible = false;
    PoseAtEnd(m_NoAdsButtonAnimation.get(), kNoAdsDisableClip);
    m_bPokeNoAds = true;
}

void cTitleScreen::Update() {
    UpdateFreeGems();
    UpdateFreeGiftBox();
    UpdateNoAds();
}

void cTitleScreen::UpdateFreeGems() {
    m_fFreeGemsTimer += engine::Time::deltaTime();
    if (m_fFreeGemsTimer <= kCheckInterval) return;
    // Subtracting the interval keeps the remainder: a timer at 1.02 goes on from 0.02, so the
    // checks do not drift later with each frame's overshoot.
    m_fFreeGemsTimer -= kCheckInterval;
    // Offered only once the free-gems page has been seen.
    if (!engine::PlayerPrefs::HasKey(cGlobalData::PREFS_FREE_GEMS_POPUP_SEEN)) return;
    const std::string location =
        Main::VideoAdsManager ? Main::VideoAdsManager->GetLocation(cVideoAdsManager::eAdType::FREE_GEMS_POPUP) : "";
    const bool available = AdFrameworkInterface::CanShowRewardedVideo(location);
    // The clip plays only on a change, not at each check. Without an animation the flag stays as
    // it was, so it tells what was last played.
    if (available == m_bFreeGemsButtonVisible || !m_FreeGemsButtonAnimation) return;
    m_FreeGemsButtonAnimation->Play(available ? kFreeGemsEnableClip : kFreeGemsDisableClip);
    m_bFreeGemsButtonVisible = available;
}

void cTitleScreen::UpdateFreeGiftBox() {
    m_bFreeGiftAvailable =
        !m_bDisableDailyChallenge && Main::FreeGiftManager && Main::FreeGiftManager->IsFreeGiftReady();
    // Comparing with the box's own active state limits the switch and the sound to the frame of
    // the change. The availability flag above is updated even while there is no box.
    if (!m_TitleScreenFreeGiftBox || m_TitleScreenFreeGiftBox->activeSelf() == m_bFreeGiftAvailable) return;
    m_TitleScreenFreeGiftBox->SetActive(m_bFreeGiftAvailable);
    if (m_bFreeGiftAvailable) PlaySound(cAudioManager::eSound::SFX_FREEGIFT_APPEAR);
}

void cTitleScreen::UpdateNoAds() {
    m_fNoAdsTimer += engine::Time::deltaTime();
    // The poke set in OnEnable lets the first Update through without waiting out the interval.
    if (m_fNoAdsTimer <= kCheckInterval && !m_bPokeNoAds) return;
    // A forced check starts the next second afresh.
    m_fNoAdsTimer = m_bPokeNoAds ? 0 : m_fNoAdsTimer - kCheckInterval;
    m_bPokeNoAds = false;
    const int runs = Main::SaveDataComponentStats ? Main::SaveDataComponentStats->GetNumberOfCompletedRuns() : 0;
    const int threshold = Main::TweakablesManager ? Main::TweakablesManager->m_nNumberOfRunsBeforeFirstInterstitial : 0;
    // With a threshold of 5, four completed runs keep the button hidden and the fifth shows it,
    // unless the item is owned. Absent statistics count as 0 runs and absent tweakables as a
    // threshold of 0.
    const bool wanted = !(Main::NoAds && Main::NoAds->Owned()) && runs >= threshold;
    m_bNoAdsButtonVisible = wanted;
    if (m_NoAdsButtonAnimation) m_NoAdsButtonAnimation->gameObject().SetActive(wanted);
}
