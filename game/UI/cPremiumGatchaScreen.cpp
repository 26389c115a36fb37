/*
 * A draw has two halves joined by m_bOpening: AttemptToOpenGatcha takes the payment and starts the
 * animation, and OpenAnimationComplete clears the flag and gives the character. Closing, pausing
 * and quitting go through CompleteInterruptedDraw, which runs the second half early if it is still
 * due. The flash effect has its own round trip: GatchaBallOpen moves it out to the interface's
 * holder, and ResetFlashFX returns it to the place that OnAwake recorded.
 */
#include "game/UI/cPremiumGatchaScreen.h"

#include <string>

#include "framework/Runtime/Main.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cGemOperations.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/UI/cGemDisplay.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/UI/cButton.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Random.h"
#include "platform/engine/StaticReset.h"

namespace {

// The flag is static and so outlives any single page object; this registers a reset that sets it
// back to false.
const bool g_reset = engine::StaticReset::Register([] { cPremiumGatchaScreen::m_bComeFromGacha = false; });

using ePage = cPage::ePage;
using eSound = cAudioManager::eSound;

std::int32_t Cost() { return Main::TweakablesManager ? Main::TweakablesManager->m_nPremiumGatchaCost : 100; }

void PlaySound(eSound sound) {
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(sound);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void cPremiumGatchaScreen::OnAwake() {
    if (Main::GameManager) Main::GameManager->m_PremiumGatcha = this;
    if (m_OpenGatchaBallPFX) {
        // The flash's home is recorded here, before GatchaBallOpen can move it to another parent.
        engine::Transform& flash = m_OpenGatchaBallPFX->transform();
        if (flash.parent()) m_OpenGatchaBallPFX_Parent = &flash.parent()->gameObject();
        m_OpenGatchaBallPFX_Position = flash.localPosition;
        m_OpenGatchaBallPFX_Rotation = flash.localRotation.eulerAngles();
    }
}

void cPremiumGatchaScreen::OnEnable() {
    m_bOpening = false;
    if (m_bGemsNeededText) m_bGemsNeededText->SetText(std::to_string(Cost()));
    // Without a character manager the page counts as having nothing to win and shows the
    // coming-soon text.
    m_bCharacterAvailable = Main::CharacterManager && !Main::CharacterManager->HasUnlockedAllPremiumCharacters();
    SetShown(m_ComingSoonText, !m_bCharacterAvailable);
    SetShown(m_HomeButton, true);
    // A free play hides the pay button, so the two buttons are not offered together. The free-play
    // button does not depend on whether characters are left.
    if (m_PayButton) m_PayButton->gameObject().SetActive(!m_bFreePlay && m_bCharacterAvailable);
    SetShown(m_FreePlayButton, m_bFreePlay);

    if (m_ChosenBallColors.empty()) {
        engine::Log::Warning("cPremiumGatchaScreen: no ball colours to choose from, the balls keep theirs");
        return;
    }
    const engine::Color colour =
        m_ChosenBallColors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_ChosenBallColors.size())))];
    // Both halves get the same colour, so the ball looks like one piece.
    for (const auto& half : {m_BallBottomMeshRenderer, m_BallTopMeshRenderer})
        if (half) half->material().SetColor("_gumballrandom", colour);
}

void cPremiumGatchaScreen::AttemptToOpenGatcha() {
    // A second press during the animation must not charge the player again.
    if (m_bOpening) return;
    // A free play skips the gem check; otherwise a shortfall leads to the gem shop, with nothing
    // spent and no draw started.
    if (!m_bFreePlay && cGemOperations::GetGemsRequiredToEnterGatcha() != 0) {
        if (Main::UIManager) Main::UIManager->ShowPage(ePage::GEM_SHOP_SCREEN);
        return;
    }
    m_bOpening = true;
    if (m_Animator) m_Animator->SetTrigger(ANIM_OPEN);
    PlaySound(eSound::SFX_PURCHASE);
    SetShown(m_HomeButton, false);
    if (m_bFreePlay) {
        SetShown(m_FreePlayButton, false);
    } else {
        if (m_PayButton) m_PayButton->gameObject().SetActive(false);
        cAnalyticsManager::LogGatchaPurchase(Cost());
        cGemOperations::SpendOnGatcha(Cost());
    }
    if (Main::GameManager && Main::GameManager->m_GemDisplay) Main::GameManager->m_GemDisplay->GemStoreActive(false);
}

void cPremiumGatchaScreen::OpenAnimationComplete() {
    // A free play replaces a duplicate, so it never gives one.
    const bool allowDuplicates = !m_bFreePlay;
    // The free-play flag is read above before it is cleared below, as it decides whether a
    // duplicate may be drawn.
    const cCharacterManager::Item character =
        Main::CharacterManager ? Main::CharacterManager->GetRandomPremiumCharacter(allowDuplicates) : nullptr;
    // Both flags are cleared before the page is hidden. If hiding it disables this component,
    // OnDisable then finds no draw running and does not give a second character.
    m_bOpening = false;
    m_bFreePlay = false;
    if (Main::UIManager) Main::UIManager->HidePage(ePage::PREMIUM_GACHA_SCREEN);
    // This also catches an absent character manager, so the call below can use it without a check
    // of its own.
    if (!character) {
        engine::Log::Warning("cPremiumGatchaScreen: no character left to draw");
        return;
    }
    Main::CharacterManager->GiveCharacterForFree(character, "Won in Premium Gatcha", true,
                                                 cCharacterManager::eUnlockFeedback::NEW_AND_DUPLICATE);
}

void cPremiumGatchaScreen::GatchaBallOpen() {
    if (!m_OpenGatchaBallPFX) return;
    engine::Transform& flash = m_OpenGatchaBallPFX->transform();
    // Under the interface's holder it stays up after this page closes, where it was.
    if (Main::UIManager) {
        if (engine::Transform* holder = Main::UIManager->GetUIHolder()) {
            // The world position is read before the change of parent and written back after it,
            // because the holder may have a different origin.
            const engine::Vector3 at = flash.position();
            flash.SetParent(holder);
            flash.SetPosition(at);
        }
    }
    m_OpenGatchaBallPFX->SetActive(true);
}

void cPremiumGatchaScreen::ResetFlashFX() {
    if (!m_OpenGatchaBallPFX) return;
    engine::Transform& flash = m_OpenGatchaBallPFX->transform();
    // The parent comes first, since the recorded position and rotation are local to it.
    if (m_OpenGatchaBallPFX_Parent) flash.SetParent(&m_OpenGatchaBallPFX_Parent->transform());
    flash.localPosition = m_OpenGatchaBallPFX_Position;
    flash.localRotation = engine::Quaternion::Euler(m_OpenGatchaBallPFX_Rotation.x, m_OpenGatchaBallPFX_Rotation.y,
                                                    m_OpenGatchaBallPFX_Rotation.z);
    m_OpenGatchaBallPFX->SetActive(false);
}

void cPremiumGatchaScreen::CompleteInterruptedDraw() {
    // Once the draw has completed the flag is false, so a pause followed by a quit gives only one
    // character.
    if (m_bOpening) OpenAnimationComplete();
}

void cPremiumGatchaScreen::OnDisable() { CompleteInterruptedDraw(); }

void cPremiumGatchaScreen::OnApplicationPause(bool paused) {
    // Only going into the pause matters; a draw completed there needs nothing on return.
    if (paused) CompleteInterruptedDraw();
}

void cPremiumGatchaScreen::OnApplicationQuit() { CompleteInterruptedDraw(); }
