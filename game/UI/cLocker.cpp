/*
 * Holds one card's content and its open or closed state, and keeps door, name, clips and effects
 * in step with it. SetLockerContents builds the figure, OpenLocker turns the card and reports it
 * to the manager, and CloseLocker puts the back up again. Update runs two countdowns: in CLOSED
 * the delay before the card opens itself, in OPEN the pause before the open effect starts. Both
 * treat zero as not running.
 */
#include "game/UI/cLocker.h"

#include "framework/Runtime/Main.h"
#include "game/UI/cLockerManager.h"
#include "modules/Helpers/cGlobalData.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/localization/UpperCaseText.h"

namespace {

using eRarity = cCharacterManager::eRarity;

// Any value other than EPIC or RARE falls through to the common term.
const char* RarityTerm(eRarity rarity) {
    switch (rarity) {
        case eRarity::EPIC: return "UI/Characters/Epic";
        case eRarity::RARE: return "UI/Characters/Rare";
        case eRarity::COMMON: break;
    }
    return "UI/Characters/Common";
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// A null team keeps the present content, and dealing the same team again keeps the figure already
// built.
void cLocker::SetLockerContents(cCharacterManager::Item team, bool /*bAltColour*/) {
    if (team && team != m_CharacterItem) {
        // The old figure goes first and its reference is cleared, so if no new figure can be made
        // the card holds none instead of a destroyed one.
        if (m_LockerItem) engine::Destroy(*m_LockerItem);
        m_LockerItem.Reset();
        m_CharacterItem = team;
        engine::Transform* holder = m_CharacterHolder ? &m_CharacterHolder->transform() : nullptr;
        if (engine::GameObject* figure = engine::Templates::Instantiate(team->m_CharacterPrefab, holder)) {
            cGlobalData::SetLayerRecursively(&figure->transform(), cGlobalData::Layer_UI());
            figure->transform().localPosition = {0, 0, 0};
            figure->transform().localRotation = engine::Quaternion::Euler(0, 0, 0);
            figure->transform().localScale = {0.8f, 0.8f, 0.8f};
            m_LockerItem = figure;
            // The figure's own copy takes the colour: the two teams share the template's material.
            for (engine::MeshRenderer* renderer : figure->GetComponentsInChildren<engine::MeshRenderer>(true)) {
                // The property is tested on the shared material, so only a renderer that is to be
                // coloured makes its own copy. The break below stops at the first match, leaving
                // further renderers as they are.
                if (!renderer->sharedMaterial() || !renderer->sharedMaterial()->HasProperty(Skin)) continue;
                if (Main::CharacterManager)
                    renderer->material().SetColor(Skin, Main::CharacterManager->SkinColourForCharacter(team->m_SoomlaID));
                break;
            }
        }
        if (m_CharacterName)
            m_CharacterName->SetText(
                platform::UpperCaseText::ToUpper(platform::LocalizationManager::GetTranslation(team->m_Name)));
        if (m_CharacterRarity)
            m_CharacterRarity->SetText(platform::LocalizationManager::GetTranslation(RarityTerm(team->m_Rarity)));
    }
    // Runs for a null or unchanged team too, so every deal leaves the open effect switched off.
    FindOpenEffectParts();
    SetEffectActive(false);
}

// Opens the card for show only: unlike OpenLocker it tells the manager nothing and doesn't start
// the effect countdown.
void cLocker::ShowContents() {
    SetShown(m_CharacterHolder, true);
    SetShown(m_Door, false);
    ShowName(true);
    PlayClip(m_OpenTrigger);
    m_State = eState::OPEN;
}

// bInstant skips just the flip clip; the door and the state change at once either way. Clearing
// the delay also cancels an opening still pending from OpenLockerDelayed.
void cLocker::CloseLocker(bool /*playSound*/, bool bInstant) {
    if (!bInstant) PlayClip(m_CloseTrigger);
    SetShown(m_Door, true);
    ShowName(false);
    SetEffectActive(false);
    m_State = eState::CLOSED;
    m_fOpenDelay = 0;
}

void cLocker::OpenLocker() {
    // An open card stops here, so a repeated call can't report it to the manager twice.
    if (m_State == eState::OPENING || m_State == eState::OPEN) return;
    // Set before the manager is called, so that IsLockerOpen already counts this card as open
    // during those calls.
    m_State = eState::OPEN;
    // A player the manager helps always opens a card matching those already open.
    if (m_LockerManager && m_LockerManager->ShouldCheat()) SetLockerContents(m_LockerManager->CheatTeam(), false);
    SetShown(m_Door, false);
    PlayClip(m_OpenTrigger);
    ShowName(true);
    // Comes after the possible swap of contents, so the manager hears of the character the card
    // really shows.
    if (m_LockerManager) m_LockerManager->OpenedLocker(m_CharacterItem);
    // Has to follow SetLockerContents, which zeroes this timer through SetEffectActive(false).
    m_fEffectDelayTimer = m_fEffectDelay;
}

// Turning the effect on only starts the countdown; Update shows it 0.3 seconds later, and only in
// OPEN. Turning it off acts at once and drops a countdown under way.
void cLocker::SetEffectActive(bool bActive) {
    if (bActive) {
        m_fEffectDelayTimer = m_fEffectDelay;
        return;
    }
    if (m_OpenAnimation) m_OpenAnimation->SetEnabled(false);
    for (const auto& particles : m_OpenParticleSystems)
        if (particles) particles->Stop();
    m_fEffectDelayTimer = 0;
    SetShown(m_OpenEffect, false);
}

void cLocker::PlayTapEffect() { SetShown(m_TapEffect, true); }

// Swaps the visible parts only. m_State stays as it was, so IsLockerOpen gives the same answer
// during a reveal.
void cLocker::CheatRevealContent(bool bShow) {
    SetShown(m_Door, !bShow);
    SetShown(m_CardFront, bShow);
    ShowName(bShow);
    SetShown(m_LockerItem, bShow);
}

void cLocker::Update() {
    // Unscaled time keeps both countdowns going when the game's time scale is zero.
    const float dt = engine::Time::unscaledDeltaTime();
    switch (m_State) {
        case eState::CLOSED:
            if (m_fOpenDelay > 0) {
                m_fOpenDelay -= dt;
                if (m_fOpenDelay <= 0) {
                    // Put back to exactly zero, because the countdown rarely lands on it and
                    // IsLockerAvailableToOpen compares with zero.
                    m_fOpenDelay = 0;
                    OpenLocker();
                }
            }
            break;
        // One step per update, so after OnPurchaseSuccess the card counts as open two updates
        // later.
        case eState::WAITING_TO_OPEN: m_State = eState::OPENING; break;
        case eState::OPENING: m_State = eState::OPEN; break;
        case eState::OPEN:
            if (m_fEffectDelayTimer > 0) {
                m_fEffectDelayTimer -= dt;
                if (m_fEffectDelayTimer <= 0) {
                    m_fEffectDelayTimer = 0;
                    SetShown(m_OpenEffect, true);
                    if (m_OpenAnimation) m_OpenAnimation->SetEnabled(true);
                    for (const auto& particles : m_OpenParticleSystems)
                        if (particles) particles->Play();
                }
            }
            break;
        case eState::PURCHASE_ATTEMPTED:
        case eState::CLOSED_BY_PLAYER: break;
    }
}

// Also zeroes the effect countdown, so an effect that was pending doesn't start when the card is
// enabled again.
void cLocker::OnDisable() {
    SetShown(m_TapEffect, false);
    SetEffectActive(false);
}

void cLocker::FindOpenEffectParts() {
    // The flag keeps a second call from adding the same particle systems to the list again.
    // Without an effect object it stays unset, so a later call can still do the search.
    if (m_bOpenEffectPartsFound || !m_OpenEffect) return;
    m_bOpenEffectPartsFound = true;
    m_OpenAnimation = m_OpenEffect->GetComponentInChildren<engine::Animation>(true);
    for (engine::ParticleSystem* particles : m_OpenEffect->GetComponentsInChildren<engine::ParticleSystem>(true))
        m_OpenParticleSystems.emplace_back(particles);
}

void cLocker::ShowName(bool show) {
    if (m_CharacterName) m_CharacterName->gameObject().SetActive(show);
}

void cLocker::PlayClip(const std::string& name) {
    if (m_LockerAnimator) m_LockerAnimator->Play(name);
}
