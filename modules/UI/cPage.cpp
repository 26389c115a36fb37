/*
 * Runs a page from registration through its animated entry and exit. Awake registers it, gathers
 * its controls and leaves it hidden; Show and Hide then set an animator trigger and a direction
 * flag, and TransitionInComplete and TransitionOutComplete finish the move. A page without an
 * animator controller has no animation to wait for, so Show and Hide call the completion
 * themselves. Controls are unlocked when the entry completes and locked again as soon as a hide
 * begins.
 */
#include "modules/UI/cPage.h"

#include <iterator>

#include "framework/Runtime/Main.h"
#include "modules/UI/IAwake.h"
#include "modules/UI/UIGameFlow.h"
#include "modules/UI/cButton.h"
#include "modules/UI/cSlider.h"
#include "modules/UI/cTextUpdater.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"

namespace {

constexpr const char* kPageNames[] = {CPAGE_PAGES(RB_ENUM_LIST_NAME)};
constexpr std::int32_t kPageValues[] = {CPAGE_PAGES(RB_ENUM_LIST_VALUE)};
// PageName indexes the name table by page id, so the ids must follow one another in order.
static_assert(EnumList::IsSequential(kPageValues));

// Animations on objects with this tag keep the culling they were given.
constexpr const char* kKeepCullingTag = "KeepAnimationCullingType";

}  // namespace

const char* cPage::PageName(ePage page) {
    // A negative id becomes a huge index and falls through to "UNKNOWN".
    const auto index = static_cast<std::size_t>(page);
    return index < std::size(kPageNames) ? kPageNames[index] : "UNKNOWN";
}

cPage::cPage()
    : m_TransitionInTrigger(engine::Animator::StringToHash("TransitionIn")),
      m_TransitionOutTrigger(engine::Animator::StringToHash("TransitionOut")) {}

void cPage::Awake() {
    m_UIManager = Main::UIManager;
    if (m_UIManager) m_UIManager->RegisterPage(m_Page, this);

    auto& root = gameObject();
    // Only the first child is switched on and off; the root that holds this component and the
    // animator is left alone. Without a child this stays null, and Show and Hide return at once.
    m_PageObject = root.transform().childCount() > 0 ? &root.transform().GetChild(0).gameObject() : nullptr;

    engine::Animator* animator = root.GetComponent<engine::Animator>();
    if (!animator) animator = &root.AddComponent<engine::Animator>();
    m_Animator = animator;
    const std::string missing = std::string("Page ") + PageName(m_Page) + " Animator not assigned!";
    if (!m_AnimatorController) engine::Log::Error(missing, &root);
    else animator->SetController(m_AnimatorController);
    // Checks what the animator really ended up with: one that already had its own controller
    // passes here even if the field above was unset.
    if (!animator->runtimeAnimatorController()) engine::Log::Error(missing, &root);
    // Pages animate while the game is paused.
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    // Stays off until Show or Hide needs it for a transition.
    animator->SetEnabled(false);

    CollectReferences();
    for (IAwake* awake : root.GetComponentsInChildren<IAwake>(true)) awake->OnAwake();
    // Hidden last, after the references are collected and the OnAwake hooks have run.
    if (m_PageObject) m_PageObject->SetActive(false);
}

void cPage::CollectReferences() {
    // Everything is emptied first, so a repeated call does not list a control twice.
    m_Buttons.clear();
    m_Sliders.clear();
    m_ButtonReferences.clear();
    m_SliderReferences.clear();
    m_Animations.clear();
    m_TextToUpdate.clear();
    for (cButton* button : gameObject().GetComponentsInChildren<cButton>(true)) {
        m_Buttons.emplace_back(button);
        // Only marked buttons can be looked up by id, and try_emplace keeps the first one found
        // when two share an id.
        if (button->m_bAccessButtonGlobally)
            m_ButtonReferences.try_emplace(static_cast<std::int32_t>(button->m_Button), button);
    }
    for (cSlider* slider : gameObject().GetComponentsInChildren<cSlider>(true)) {
        m_Sliders.emplace_back(slider);
        if (slider->m_bAccessSliderGlobally)
            m_SliderReferences.try_emplace(static_cast<std::int32_t>(slider->m_Slider), slider);
    }
    SetControlsInteractable(false);
    for (engine::Animation* animation : gameObject().GetComponentsInChildren<engine::Animation>(true)) {
        // Skipped animations are not listed either, so SetAnimationsAlwaysAnimate leaves them
        // alone later.
        if (animation->gameObject().CompareTag(kKeepCullingTag)) continue;
        animation->cullingType = engine::AnimationCullingType::BasedOnRenderers;
        m_Animations.emplace_back(animation);
    }
    for (cTextUpdater* text : gameObject().GetComponentsInChildren<cTextUpdater>(true))
        if (text->m_bRefreshOnPageTransition) m_TextToUpdate.emplace_back(text);
}

bool cPage::HasController() const { return m_Animator && m_Animator->runtimeAnimatorController(); }

// Still true while the page animates out, because the object is switched off only at the end.
bool cPage::IsPageActive() const { return m_PageObject && m_PageObject->activeInHierarchy(); }

engine::Animator* cPage::GetAnimator() const { return m_Animator.get(); }

cButton* cPage::TryGetButton(std::int32_t id) const {
    // Null for an unknown id and also for a button of this page that is not marked for global
    // access.
    const auto it = m_ButtonReferences.find(id);
    return it == m_ButtonReferences.end() ? nullptr : it->second.get();
}

cSlider* cPage::TryGetSlider(std::int32_t id) const {
    const auto it = m_SliderReferences.find(id);
    return it == m_SliderReferences.end() ? nullptr : it->second.get();
}

void cPage::SetButtonsInteractable(bool interactable) {
    for (const auto& button : m_Buttons)
        if (button) button->SetInteractable(interactable);
}

void cPage::SetSlidersInteractable(bool interactable) {
    for (const auto& slider : m_Sliders)
        if (slider) slider->SetInteractable(interactable);
}

void cPage::SetControlsInteractable(bool interactable) {
    SetButtonsInteractable(interactable);
    SetSlidersInteractable(interactable);
}

// Appends to the caller's list without clearing it, so several pages can be gathered into one.
void cPage::GetButtonsRectTransforms(std::vector<engine::RectTransform*>& list) const {
    for (const auto& button : m_Buttons)
        if (button)
            if (auto* rect = button->gameObject().GetComponent<engine::RectTransform>()) list.push_back(rect);
}

void cPage::SetAnimationsAlwaysAnimate(bool always) {
    for (const auto& animation : m_Animations)
        if (animation)
            animation->cullingType =
                always ? engine::AnimationCullingType::AlwaysAnimate : engine::AnimationCullingType::BasedOnRenderers;
}

void cPage::Show() {
    if (!m_PageObject) return;
    // A page already shown or on its way in ignores the call, while one on its way out may be
    // turned round.
    if (m_PageObject->activeInHierarchy() && !m_bIsTransitioningOUT) return;
    m_PageObject->SetActive(true);
    SetControlsInteractable(false);
    SetAnimationsAlwaysAnimate(true);
    for (const auto& text : m_TextToUpdate)
        if (text) text->RefreshText();
    const bool animated = HasController();
    if (m_Animator) {
        // Set before the trigger, because TransitionInComplete ignores a call made while this flag
        // is false.
        m_bIsTransitioningIN = true;
        m_bIsTransitioningOUT = false;
        if (animated) {
            m_Animator->SetEnabled(true);
            m_Animator->SetTrigger(m_TransitionInTrigger);
            // The in-transition's first pose shows in this frame.
            m_Animator->Advance(0);
        }
    }
    ++m_nShownCount;
    // Showing any page releases the blocker that the transition page set.
    UIGameFlow::SetEventSystemBlocked(m_Page == ePage::TRANSITION_SCREEN);
    // No animation will report the end, so the entry is completed here, after the flag and the
    // input blocker have been set.
    if (m_Animator && !animated) TransitionInComplete();
}

void cPage::Hide() {
    if (!m_PageObject || !m_PageObject->activeInHierarchy() || m_bIsTransitioningOUT) return;
    const bool animated = HasController();
    if (m_Animator) {
        m_bIsTransitioningOUT = true;
        if (animated) {
            m_Animator->SetEnabled(true);
            m_Animator->SetTrigger(m_TransitionOutTrigger);
        }
    } else {
        // Without an animator there is no transition, and the page goes at once.
        m_PageObject->SetActive(false);
    }
    SetControlsInteractable(false);
    // Clearing this makes a late TransitionInComplete from an interrupted entry do nothing, so it
    // cannot unlock the controls of a leaving page.
    m_bIsTransitioningIN = false;
    if (m_Animator && !animated) TransitionOutComplete();
}

void cPage::TransitionInComplete() {
    if (!m_bIsTransitioningIN) return;
    SetControlsInteractable(true);
    // The game flow is told while the entry flag is still set; it is cleared only afterwards.
    UIGameFlow::PageTransitionInEnded(m_Page);
    m_bIsTransitioningIN = false;
}

void cPage::TransitionOutComplete() {
    if (m_Animator) m_Animator->SetEnabled(false);
    // The game flow hears of the end while the page object is still active; it is switched off two
    // steps later.
    UIGameFlow::PageTransitionOutEnded(m_Page);
    m_bIsTransitioningOUT = false;
    if (m_PageObject) m_PageObject->SetActive(false);
    // Back to culling by renderers, undoing what Show set for the time the page is visible.
    SetAnimationsAlwaysAnimate(false);
}
