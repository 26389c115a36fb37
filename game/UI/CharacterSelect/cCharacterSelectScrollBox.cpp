/*
 * Drives a row of character figures on top of cScrollBox. Setup builds one holder per roster
 * entry, and parallel lists indexed like the roster keep its figure, lock icon, name and display.
 * Each Update repeats held arrows, decides whether the nearest figure may turn and then sizes each
 * holder by its distance from the screen centre. RefreshElements fills the texts and purchase
 * buttons for an index and stores the id that EquipContent later uses, while the last owned index
 * it saw is where a refused equip scrolls back to.
 */
#include "game/UI/CharacterSelect/cCharacterSelectScrollBox.h"

#include <algorithm>
#include <cmath>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cCharacterObject.h"
#include "game/UI/CharacterFigure.h"
#include "game/UI/Store/cCharacterPurchase.h"
#include "localisation/ScriptLocalization.h"
#include "modules/Helpers/cGlobalData.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Store/cSingleSelectionCategory.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/PointerTrigger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Time.h"

namespace {

std::string Fraction(std::int32_t a, std::int32_t b) { return std::to_string(a) + "/" + std::to_string(b); }

// A stadium with no collection text, such as DEFAULT, gives null, which RefreshElements turns into
// an empty label.
const char* StadiumTerm(eStadiums stadium) {
    switch (stadium) {
        case eStadiums::NFC_NORTH: return "UI/CharacterSelect/NFC_North_PartOfCollection";
        case eStadiums::NFC_SOUTH: return "UI/CharacterSelect/NFC_South_PartOfCollection";
        case eStadiums::NFC_EAST: return "UI/CharacterSelect/NFC_East_PartOfCollection";
        case eStadiums::NFC_WEST: return "UI/CharacterSelect/NFC_West_PartOfCollection";
        case eStadiums::PRO: return "UI/CharacterSelect/Pro_PartOfCollection";
        case eStadiums::SNOWY: return "UI/CharacterSelect/Snowy_PartOfCollection";
        case eStadiums::APOCALYPTIC: return "UI/CharacterSelect/Apocalyptic_PartOfCollection";
        default: return nullptr;
    }
}

// Both overloads skip an unset reference, so a layout can leave out any of these objects.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

const int cCharacterSelectScrollBox::Skin = engine::Animator::StringToHash("_skin");

void cCharacterSelectScrollBox::Awake() {
    cScrollBox::Awake();
    const auto find = [](const engine::Ref<engine::Button>& button) -> cCharacterPurchase* {
        return button ? button->gameObject().GetComponent<cCharacterPurchase>() : nullptr;
    };
    // Each lookup gives null when the button is unset or has no purchase component, which is why
    // later uses test the scripts first.
    m_CoinPurchaseScript = find(m_CoinPurchaseButton);
    m_RealPurchaseScript = find(m_RealPurchaseButton);
    m_RVPurchaseScript = find(m_RVPurchaseButton);
    if (m_CoinPurchaseScript) m_CoinPurchaseScript->SetValueText(m_CoinPurchaseValue.get());
    if (m_RVPurchaseScript) m_RVPurchaseScript->SetValueText(m_RVPurchaseValue.get());
    // The arrows act on press and release, so a held arrow can repeat.
    if (auto* next = m_RightButton ? m_RightButton->gameObject().GetComponent<engine::PointerTrigger>() : nullptr) {
        m_ArrowEvents[0] = next->onPointerDown.Connect([this] { MoveToNextContent_PointerDown(); });
        m_ArrowEvents[1] = next->onPointerUp.Connect([this] { MoveToNextContent_PointerUp(); });
    }
    if (auto* previous = m_LeftButton ? m_LeftButton->gameObject().GetComponent<engine::PointerTrigger>() : nullptr) {
        m_ArrowEvents[2] = previous->onPointerDown.Connect([this] { MoveToPreviousContent_PointerDown(); });
        m_ArrowEvents[3] = previous->onPointerUp.Connect([this] { MoveToPreviousContent_PointerUp(); });
    }
}

void cCharacterSelectScrollBox::OnEnable() {
    if (!Main::VurnStoreManager || !Main::CharacterManager) return;
    Setup();
    m_bRotating = true;
    m_fRotationDelayed = 0;
    const std::int32_t selected = Main::Characters && Main::Characters->SelectedItem()
                                      ? Main::CharacterManager->GetCharacterIndexWithSoomlaID(*Main::Characters->SelectedItem())
                                      : -1;
    // With nothing selected the index is -1, and clamping makes it 0, so ScrollToLastUnlocked has
    // a target even before an owned character has been visited.
    m_nLastUnlocked = m_LastNearest = std::max(selected, 0);
    auto* player = Main::SaveDataComponentPlayer.get();
    m_bFTUE = player && !player->GetSaveData().GetEquipCharacterFTUEComplete();
    Show(m_FTUEArrow, m_bFTUE);
    // Lets the next RefreshElements through even for the index already selected, because ownership
    // may have changed while the page was off.
    m_bForceRefresh = true;
    cScrollBox::OnEnable();
    m_Balance = cSaveDataComponent_VurnStore::OnCurrencyBalanceChanged.Connect(
        [this](const std::string& id, std::int32_t balance, std::int32_t added) { onCurrencyBalanceChanged(id, balance, added); });
}

void cCharacterSelectScrollBox::OnDisable() { m_Balance.Reset(); }

void cCharacterSelectScrollBox::Setup() {
    const std::int32_t n = Main::CharacterManager->GetNumOfCharacters();
    if (!cScrollBox::Setup(n)) return;
    // The lists get their full size first, as CreateCharacterInstance writes by index. An entry
    // that stays null marks a part that could not be made, and the per-frame code skips it.
    m_ContentObjects.assign(n, nullptr);
    m_LockIcons.assign(n, nullptr);
    m_ContentNames.assign(n, "");
    m_CharactersLocked.assign(n, nullptr);
    m_ContentHolders.assign(n, nullptr);
    for (std::int32_t i = 0; i < n; ++i) CreateCharacterInstance(i);
    // Inactive renderers are included, or a figure hidden at this moment would cast shadows once
    // it is shown.
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->castShadows = false;
}

void cCharacterSelectScrollBox::CreateCharacterInstance(std::int32_t i) {
    cCharacterManager& characters = *Main::CharacterManager;
    const cCharacterManager::Item& record = characters.m_Characters[static_cast<std::size_t>(i)];
    const auto n = static_cast<float>(characters.GetNumOfCharacters());
    m_ContentNames[i] = characters.GetCharacterName(i);

    engine::GameObject& holder = engine::GameObject::Create("CharacterHolder_" + std::to_string(i));
    holder.SetLayer(cGlobalData::Layer_UI());
    if (m_ContentHolder) holder.transform().SetParent(&m_ContentHolder->transform());
    // Centres the row on the holder's origin. With 5 characters and a step of 300, index 0 sits at
    // 0 - 600 = -600, index 2 at 0 and index 4 at 600.
    holder.transform().localPosition = {m_StepSize * static_cast<float>(i) - m_StepSize * (n - 1) * 0.5f, -89, -200};
    holder.transform().localScale = {1, 1, 1};
    holder.transform().localRotation = engine::Quaternion::identity();
    m_ContentHolders[i] = &holder;

    engine::GameObject* figure = CharacterFigure::Place(record->m_CharacterPrefab, record->m_SoomlaID, holder.transform(),
                                                        {0, 0, 0}, {0, m_DefaultRotation, 0}, 1);
    // The empty holder stays in its list, so the spacing and the indices of the other characters
    // are unaffected.
    if (!figure) return;
    m_ContentObjects[i] = figure;
    if (auto* display = figure->GetComponentInChildren<cCharacterObject>(true)) {
        m_CharactersLocked[i] = display;
        display->SetInCharacterSelect();
        display->SetLocked(!record->m_Unlocked);
    }
    // The lock hangs from the holder and not from the figure, so it scales with the character but
    // does not turn with it.
    if (!m_LockIconPrefab.empty())
        if (engine::GameObject* lock = engine::Templates::Instantiate(m_LockIconPrefab, &holder.transform())) {
            lock->transform().localPosition = {0, 0.5f, 2};
            lock->transform().localScale = {0.4f, 0.4f, 0.4f};
            lock->transform().localRotation = engine::Quaternion::identity();
            m_LockIcons[i] = lock;
        }
}

void cCharacterSelectScrollBox::Refresh() {
    if (!Main::CharacterManager) return;
    const auto& roster = Main::CharacterManager->m_Characters;
    // Bounded by the shorter list: before Setup has built anything the loop does nothing and just
    // the flag is raised.
    for (std::size_t i = 0; i < m_CharactersLocked.size() && i < roster.size(); ++i)
        if (m_CharactersLocked[i]) m_CharactersLocked[i]->SetLocked(!roster[i]->m_Unlocked);
    m_bForceRefresh = true;
}

void cCharacterSelectScrollBox::Update() {
    if (!m_HasBeenSetup) return;
    const float dt = engine::Time::deltaTime();
    // Repeated every frame while the tutorial flag is set, so another script that enables the
    // button is overruled at the next Update.
    if (m_bFTUE && m_HomeButton) m_HomeButton->SetInteractable(false);

    // The press itself has already scrolled one step. With an initial delay of 0.5 s and a
    // subsequent delay of 0.1 s, the first repeat comes at about 0.6 s; putting the timer back to
    // 0.5 rather than 0 makes the next ones follow about every 0.1 s. A long frame still gives a
    // single step.
    if (m_ScrollArrowButtonHeldDown >= 0) {
        m_ScrollArrowTimer += dt;
        if (m_ScrollArrowTimer >= m_ScrollArrowInitialDelay &&
            m_ScrollArrowTimer - m_ScrollArrowInitialDelay >= m_ScrollArrowSubsequentDelay) {
            m_ScrollArrowTimer = m_ScrollArrowInitialDelay;
            Scroll(m_ScrollArrowButtonHeldDown == 1);
        }
    }

    bool turning = false;
    // The nearest figure starts to turn once the row has stayed slower than 1, with no drag, for
    // m_RotationDelay seconds. Faster movement or a drag sets the wait back to zero, and the cap
    // stops the timer from growing while the page is left open.
    if (std::fabs(Velocity()) < 1 && m_bRotating) {
        m_fRotationDelayed = std::min(m_fRotationDelayed + dt, m_RotationDelay);
        turning = m_fRotationDelayed >= m_RotationDelay;
    } else {
        m_fRotationDelayed = 0;
    }

    const std::int32_t nearest = FindNearest();
    for (std::int32_t i = 0; i < Count(); ++i) PlaceByScreenX(i, turning, nearest);
    cScrollBox::Update();
}

// Recomputes size, depth, yaw and visibility from where the holder currently appears on screen, so
// dragging, arrows and scripted scrolls need no handling of their own.
void cCharacterSelectScrollBox::PlaceByScreenX(std::int32_t i, bool turning, std::int32_t nearest) {
    engine::GameObject* holder = m_ContentHolders[i].get();
    if (!holder) return;
    engine::Camera* camera = Main::UIManager ? Main::UIManager->m_UICamera.get() : nullptr;
    const float w = static_cast<float>(engine::Screen::width());
    // Without an interface camera each holder counts as centred, and so is drawn large and kept
    // active.
    const float x = camera ? camera->WorldToScreenPoint(holder->transform().position()).x : w / 2;
    // Distance from the centre as a share of half the width: on a screen 1000 wide, x = 750 gives
    // 250 / 500 = 0.5, and either edge gives 1.
    const float d = w > 0 ? std::fabs(x - w / 2) / (w / 2) : 0.f;
    float scale = static_cast<float>(m_SmallScale), z = m_SmallZ;
    // Inside this range the size and depth follow a smoothstep, which is flat at both ends, so
    // nothing jumps at the border. With m_ScalePercentage 0.5 and d 0.125, s is 0.75 and becomes
    // 0.5625 * 1.5 = 0.84, or 84% of the way to the large size. A zero range fails the test, which
    // also avoids dividing by it.
    if (d < m_ScalePercentage) {
        float s = std::clamp(1 - d / m_ScalePercentage, 0.f, 1.f);
        s = s * s * (3 - 2 * s);
        scale = static_cast<float>(m_SmallScale) + s * static_cast<float>(m_LargeScale - m_SmallScale);
        z = m_SmallZ + s * (m_LargeZ - m_SmallZ);
    }
    engine::Transform& t = holder->transform();
    t.localScale = {scale, scale, scale};
    t.localPosition.z = z;

    if (engine::GameObject* figure = m_ContentObjects[i].get()) {
        float yaw = figure->transform().localRotation.eulerAngles().y;
        // Figures that are not turning ease back to the default yaw by a share of the remaining
        // angle: a frame of 0.02 s covers 10% of it. The clamp keeps frames longer than 0.2 s from
        // overshooting.
        if (turning && i == nearest) yaw += m_RotationSpeed * engine::Time::deltaTime();
        else yaw += (m_DefaultRotation - yaw) * std::clamp(5 * engine::Time::deltaTime(), 0.f, 1.f);
        figure->transform().localRotation = engine::Quaternion::Euler(0, yaw, 0);
    }

    // The margin of a fifth of the width, -200 to 1200 on a screen 1000 wide, keeps a figure
    // active while its centre is outside but part of it may still be visible.
    const bool onScreen = x >= -0.2f * w && x <= 1.2f * w;
    holder->SetActive(onScreen);
    const bool locked = m_CharactersLocked[i] && m_CharactersLocked[i]->m_bLocked;
    Show(m_LockIcons[i], onScreen && locked);
}

void cCharacterSelectScrollBox::OnDrag() {
    cScrollBox::OnDrag();
    // While this is false, Update holds the rotation wait at zero, so the full delay runs again
    // after DragEnd.
    m_bRotating = false;
}

void cCharacterSelectScrollBox::DragEnd() {
    cScrollBox::DragEnd();
    m_bRotating = true;
}

void cCharacterSelectScrollBox::Scroll(bool bLeft) {
    cScrollBox::Scroll(bLeft);
    m_bRotating = true;
    m_fRotationDelayed = 0;
}

// The value held doubles as state and direction: negative means no arrow is down, 1 scrolls with
// true and 0 with false. The first step is taken at once, and Update adds the repeats.
void cCharacterSelectScrollBox::ArrowDown(std::int32_t held) {
    if (!m_ScrollRect || !m_ScrollRect->isActiveAndEnabled()) return;
    m_ScrollArrowButtonHeldDown = held;
    m_ScrollArrowTimer = 0;
    Scroll(held == 1);
}

void cCharacterSelectScrollBox::ArrowUp() {
    m_ScrollArrowButtonHeldDown = -1;
    m_ScrollArrowTimer = 0;
}

void cCharacterSelectScrollBox::SetArrow(engine::Button* arrow, bool enabled) {
    if (!arrow) return;
    // An arrow that becomes disabled at the end of the row must also end its hold, or Update would
    // go on scrolling. Testing for the change matters: an arrow that was already disabled must not
    // cancel a hold on the opposite one.
    if (!enabled && arrow->interactable()) ArrowUp();
    arrow->SetInteractable(enabled);
}

void cCharacterSelectScrollBox::RefreshElements(std::int32_t index, bool bPlaySound) {
    // Repeated calls for the selected character stop here, so the texts and buttons are redone on
    // a change of index or after OnEnable or Refresh has raised the flag.
    if (index == m_SelectedIndex && !m_bForceRefresh) return;
    m_bForceRefresh = false;
    cScrollBox::RefreshElements(index, bPlaySound);
    if (!Main::CharacterManager || index < 0 || index >= Main::CharacterManager->GetNumOfCharacters()) return;
    cCharacterManager& characters = *Main::CharacterManager;
    const cCharacterManager::Item& record = characters.m_Characters[static_cast<std::size_t>(index)];
    const std::int32_t n = characters.GetNumOfCharacters();
    m_SelectedSoomlaID = record->m_SoomlaID;

    // Counted from one for display: index 0 of 40 reads 1/40.
    if (m_ContentCount_Text) m_ContentCount_Text->SetText(Fraction(index + 1, n));
    if (m_ContentName_Text && index < static_cast<std::int32_t>(m_ContentNames.size()))
        m_ContentName_Text->SetText(m_ContentNames[index]);
    if (m_ContentCollected_Text) m_ContentCollected_Text->SetText(Fraction(characters.GetNumUnlockedCharacters(true), n));
    if (m_ContentStadium_Text) {
        const char* term = StadiumTerm(record->m_Stadium);
        m_ContentStadium_Text->SetText(term ? ScriptLocalization::Get(term) : "");
    }
    Show(m_RarityCommonText, record->m_Rarity == cCharacterManager::eRarity::COMMON);
    Show(m_RarityRareText, record->m_Rarity == cCharacterManager::eRarity::RARE);
    Show(m_RarityEpicText, record->m_Rarity == cCharacterManager::eRarity::EPIC);

    // The row does not wrap, so each end disables its outward arrow, and a roster of one disables
    // both.
    SetArrow(m_LeftButton.get(), index > 0);
    SetArrow(m_RightButton.get(), index < n - 1);

    // The store save decides ownership here. Marking the record unlocked lets EquipContent accept
    // it, and remembering the index gives a later refused equip a place to return to. The early
    // return leaves the purchase scripts on their previous character, which does no harm to the
    // display as their buttons are hidden.
    if (Main::SaveDataComponentVurnStore && Main::SaveDataComponentVurnStore->HavePurchase(record->m_SoomlaID)) {
        m_nLastUnlocked = index;
        record->m_Unlocked = true;
        Show(m_CoinPurchaseButton, false);
        Show(m_RealPurchaseButton, false);
        Show(m_RVPurchaseButton, false);
        return;
    }
    // Each script receives the character, though the unlock type then shows at most one of the
    // three buttons.
    for (const auto& purchase : {m_CoinPurchaseScript, m_RealPurchaseScript, m_RVPurchaseScript})
        if (purchase) purchase->SetCharacter(record);
    using eUnlockType = cCharacterManager::eUnlockType;
    Show(m_RealPurchaseButton, record->m_UnlockType == eUnlockType::IAP);
    Show(m_CoinPurchaseButton, record->m_UnlockType == eUnlockType::GEMS);
    Show(m_RVPurchaseButton, record->m_UnlockType == eUnlockType::VIDEOS);
}

// Returns true when the selected character is unlocked, which tells the page that it may close. A
// locked one sends the carousel back to the last owned index instead.
bool cCharacterSelectScrollBox::EquipContent() {
    const cCharacterManager::Item record =
        Main::CharacterManager && !m_SelectedSoomlaID.empty()
            ? Main::CharacterManager->GetCharacterWithSoomlaID(m_SelectedSoomlaID)
            : nullptr;
    if (record && record->m_Unlocked) {
        if (Main::Characters) Main::Characters->Select(record->m_SoomlaID);
        return true;
    }
    // Nothing drawn yet leaves the carousel where it is.
    if (record) ScrollToLastUnlocked();
    return false;
}

void cCharacterSelectScrollBox::ScrollToCharacter(const std::string& soomlaID) {
    if (!Main::CharacterManager) return;
    const std::int32_t index = Main::CharacterManager->GetCharacterIndexWithSoomlaID(soomlaID);
    // An unknown id gives a negative index and leaves the carousel where it is.
    if (index >= 0) ScrollToIndex(index);
}

void cCharacterSelectScrollBox::ScrollToLastUnlocked() {
    if (m_nLastUnlocked >= 0) ScrollToIndex(m_nLastUnlocked);
}

void cCharacterSelectScrollBox::HighlightCharacterForTutorial(const std::string& soomlaId, bool highlight) {
    if (!Main::CharacterManager) return;
    const std::int32_t index = Main::CharacterManager->GetCharacterIndexWithSoomlaID(soomlaId);
    if (index < 0 || index >= Count() || !m_ContentHolders[index]) return;
    // The depth without highlight is the one CreateCharacterInstance gives a new holder.
    m_ContentHolders[index]->transform().localPosition.z = highlight ? -1000.f : -200.f;
}

void cCharacterSelectScrollBox::onCurrencyBalanceChanged(const std::string&, std::int32_t, std::int32_t) {
    // The id and the amounts are not used: the event just prompts the video button's script to
    // refresh itself.
    if (m_RVPurchaseScript) m_RVPurchaseScript->Refresh();
}
