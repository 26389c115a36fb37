/*
 * Ties one stadium record to its list entry. Setup finds the record by type, places the figures
 * and stores each slot's character id; Refresh then works from those ids and the managers' current
 * records at each enabling. The state it derives goes through SetState to SetSelected and
 * SetLocked, which change the widgets. A tap only requests the selection through AttemptSelection,
 * which does not repaint the entry itself; Refresh does that.
 */
#include "game/UI/StadiumSelect/cStadiumSelectItem.h"

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cCharacterObject.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/UI/CharacterFigure.h"
#include "game/UI/StadiumSelect/cStadiumSelectScreen.h"
#include "game/UI/Store/cStadiumPurchase.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Transform.h"

namespace {

// Replaces the first {0} and the first {1}; a text lacking either is left alone there. "{0}/{1}"
// with 3 and 8 becomes "3/8".
std::string FillCounts(std::string text, std::size_t collected, std::size_t total) {
    const auto put = [&text](const std::string& slot, const std::string& value) {
        if (const auto at = text.find(slot); at != std::string::npos) text.replace(at, slot.size(), value);
    };
    put("{0}", std::to_string(collected));
    put("{1}", std::to_string(total));
    return text;
}

// Null while the manager or its page is absent, so callers must check.
cStadiumSelectScreen* Page() {
    return Main::StadiumManager ? Main::StadiumManager->m_StadiumScreen.get() : nullptr;
}

}  // namespace

const int cStadiumSelectItem::Skin = engine::Animator::StringToHash("_skin");
const int cStadiumSelectItem::ANIM_TICKON = engine::Animator::StringToHash("Tick_On");

void cStadiumSelectItem::OnEnable() {
    // m_Setup is set only at the end of Setup, so an attempt that found no manager or no record is
    // repeated at the next enabling.
    if (!m_Setup) Setup();
    Refresh();
}

void cStadiumSelectItem::Setup() {
    m_StadiumManager = Main::StadiumManager.get();
    m_CharacterManager = Main::CharacterManager.get();
    if (!m_StadiumManager) return;
    m_Stadium = m_StadiumManager->GetStadium(static_cast<std::int32_t>(m_StadiumType));
    if (!m_Stadium) return;
    cStadiumSelectScreen* page = Page();
    // Stops at the shorter of the slots and the set: a set of ten would show its first eight
    // characters, while the count in SetLocked still covers all ten.
    for (std::size_t i = 0; i < kSlots && i < m_Stadium->m_Characters.size(); ++i) {
        const cCharacterManager::Item& character = m_Stadium->m_Characters[i];
        cStadiumPlayers& slot = m_StadiumPlayers[i];
        if (!character) continue;
        // Stored before the holder is checked, so a slot without a figure still gets its tick and
        // background in Refresh.
        slot.m_Soomla = character->m_SoomlaID;
        if (!slot.m_Holder) continue;
        engine::GameObject* figure = CharacterFigure::Place(character->m_CharacterPrefab, character->m_SoomlaID,
                                                            slot.m_Holder->transform(), {0, -26, 0}, {0, 180, 0}, 88);
        if (!figure) continue;
        slot.m_CharacterObject = figure->GetComponentInChildren<cCharacterObject>(true);
        if (slot.m_CharacterObject && page && page->m_BallMaterial)
            slot.m_CharacterObject->SetBallMaterial(page->m_BallMaterial);
    }
    const std::string name = ScriptLocalization::Get(m_Stadium->m_Name);
    for (const auto& label : {m_UnselectedNameText, m_SelectedNameText})
        if (label) label->SetText(name);
    m_Purchase = gameObject().GetComponentInChildren<cStadiumPurchase>(true);
    // An id already present on the purchase component is kept; only an empty one is filled from
    // the record.
    if (m_Purchase && m_Purchase->m_SoomlaItemID.empty()) m_Purchase->SetSoomlaID(m_Stadium->m_SoomlaID);
    m_Button = gameObject().GetComponent<engine::Button>();
    if (m_Button) m_Click = m_Button->onClick.Connect([this] { AttemptSelection(); });
    m_Setup = true;
}

void cStadiumSelectItem::Refresh() {
    if (!m_Stadium) return;
    const cStadiumManager::Stadium selected = m_StadiumManager ? m_StadiumManager->GetSelectedStadium() : nullptr;
    // Selection is tested first, so the selected stadium shows as SELECTED whatever its unlocked
    // flag says.
    const eState state = selected == m_Stadium ? eState::SELECTED
                         : m_Stadium->m_Unlocked ? eState::UNLOCKED
                                                 : eState::LOCKED;
    SetState(state);
    // Hidden first, so the effect shows only if a slot below matches the character the page names
    // as unlocked.
    if (m_UnlockingPFX) m_UnlockingPFX->SetActive(false);

    const cStadiumSelectScreen* page = Page();
    for (std::size_t i = 0; i < kSlots; ++i) {
        const cStadiumPlayers& slot = m_StadiumPlayers[i];
        // The record is looked up afresh because ownership can change between refreshes. A slot
        // with no id gets no record and is drawn as not owned.
        const cCharacterManager::Item character =
            m_CharacterManager && !slot.m_Soomla.empty() ? m_CharacterManager->GetCharacterWithSoomlaID(slot.m_Soomla)
                                                         : nullptr;
        const bool owned = character && character->m_Unlocked;
        if (m_StadiumPlayersBkg[i]) m_StadiumPlayersBkg[i]->color = owned ? m_BkgUnlocked : m_BkgLocked;
        if (m_StadiumPlayersTick[i]) m_StadiumPlayersTick[i]->SetEnabled(owned);
        // The empty test keeps unused slots from matching when the page names no character.
        if (!page || slot.m_Soomla.empty() || slot.m_Soomla != page->m_UnlockedSoomla) continue;
        if (m_StadiumPlayersTick[i])
            if (auto* tick = m_StadiumPlayersTick[i]->gameObject().GetComponent<engine::Animator>())
                tick->SetTrigger(ANIM_TICKON);
        if (m_UnlockingPFX && m_StadiumPlayersBkg[i]) {
            engine::Vector3 at = m_StadiumPlayersBkg[i]->transform().position();
            // One unit off the background in z, so the effect does not lie in the same plane.
            at.z -= 1;
            m_UnlockingPFX->transform().SetPosition(at);
            m_UnlockingPFX->SetActive(true);
        }
    }
}

void cStadiumSelectItem::SetState(eState state) {
    m_State = state;
    // A value outside the three states is stored but leaves the widgets as they were.
    if (state != eState::LOCKED && state != eState::UNLOCKED && state != eState::SELECTED) return;
    SetSelected(state == eState::SELECTED);
    SetLocked(state == eState::LOCKED);
}

void cStadiumSelectItem::AttemptSelection() {
    // A tap on a locked stadium neither selects it nor counts towards the challenge.
    if (!m_Stadium || !m_Stadium->m_Unlocked) return;
    if (Main::DailyChallengeManager)
        Main::DailyChallengeManager->IncreaseChallengeData(cDailyChallengeManager::eChallengeTypes::EQUIP_STADIUM);
    if (Main::Stadiums) Main::Stadiums->Select(m_Stadium->m_SoomlaID);
}

// The two object sets are always switched oppositely. The button is disabled while selected, so
// taps on the current stadium do not count as equipping it again.
void cStadiumSelectItem::SetSelected(bool bSelected) {
    for (auto& object : m_UnselectedItems)
        if (object) object->SetActive(!bSelected);
    for (auto& object : m_SelectedItems)
        if (object) object->SetActive(bSelected);
    if (m_ButtonImage) m_ButtonImage->SetEnabled(!bSelected);
    if (m_Button) m_Button->SetInteractable(!bSelected);
}

void cStadiumSelectItem::SetLocked(bool bLocked) {
    // A locked stadium's picture is drawn at half opacity.
    if (m_StadiumImage) m_StadiumImage->SetTint({1, 1, 1, bLocked ? 0.5f : 1.f});
    if (m_UnselectedStateText && m_Stadium) {
        // Only the locked text carries progress: with 3 of 8 characters collected, its slots
        // receive 3 and 8. The counts are taken at this call, so they move on only with another
        // refresh.
        m_UnselectedStateText->SetText(
            bLocked ? FillCounts(ScriptLocalization::Get("UI/StadiumSelect/Stadium_UnselectedLockedText"),
                                 m_Stadium->GetCollected().size(), m_Stadium->m_Characters.size())
                    : ScriptLocalization::Get("UI/StadiumSelect/Stadium_UnselectedUnlockedText"));
    }
    if (m_BuyButton) m_BuyButton->SetActive(bLocked);
}
