// A page of the user interface: the component on a page template's root object. It plays its
// in-transition when shown and its out-transition when hidden (Animator triggers "TransitionIn" and
// "TransitionOut"), keeps its buttons and sliders off while it moves, refreshes its marked text
// fields on every show and tells the game when each transition has ended. A page without a controller asset completes
// each transition at once. Callers reach pages through the page manager by id; the id list (cPage_Pages.h) names every
// screen of the game.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/Helpers/EnumList.h"
#include "modules/UI/cPage_Pages.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animation;
class Animator;
class AnimatorController;
class GameObject;
class RectTransform;
}  // namespace engine

class cButton;
class cSlider;
class cTextUpdater;
class cUIManager;

class cPage : public engine::Component {
public:
    // The ids and, through PageName, their names come from the one list in cPage_Pages.h.
    enum class ePage : std::int32_t { CPAGE_PAGES(RB_ENUM_LIST_ENTRY) };

    // The enumerator's name ("TITLE_SCREEN"); "UNKNOWN" for ids outside the list.
    static const char* PageName(ePage page);

    cPage();

    // Does nothing while the page is up and not leaving; during the out-transition it plays the
    // in-transition again.
    void Show();
    // Does nothing while the page is down or already leaving.
    void Hide();
    // The ends of the transitions, called by the controller's static states every frame there.
    void TransitionInComplete();
    void TransitionOutComplete();

    bool IsInTransition() const { return m_bIsTransitioningIN || m_bIsTransitioningOUT; }
    // The content is active in the hierarchy (false once it is gone).
    bool IsPageActive() const;
    int GetShownCount() const { return m_nShownCount; }
    engine::Animator* GetAnimator() const;
    // Null unless a button of that id was entered for access by id.
    cButton* TryGetButton(std::int32_t id) const;
    // Null unless a slider of that id was entered for access by id.
    cSlider* TryGetSlider(std::int32_t id) const;
    void SetButtonsInteractable(bool interactable);
    void SetSlidersInteractable(bool interactable);
    // Appends the rectangle of every button.
    void GetButtonsRectTransforms(std::vector<engine::RectTransform*>& list) const;

    void Awake() override;

    // Set on the template.
    ePage m_Page = ePage::NOT_SET;
    std::shared_ptr<const engine::AnimatorController> m_AnimatorController;

    engine::Ref<engine::GameObject> m_PageObject;
    engine::Ref<engine::Animator> m_Animator;
    bool m_bIsTransitioningIN = false;
    bool m_bIsTransitioningOUT = false;
    std::int32_t m_nShownCount = 0;
    std::vector<engine::Ref<cButton>> m_Buttons;
    std::vector<engine::Ref<cSlider>> m_Sliders;
    // The text fields marked to be refreshed on every show.
    std::vector<engine::Ref<cTextUpdater>> m_TextToUpdate;
    std::vector<engine::Ref<engine::Animation>> m_Animations;
    std::map<std::int32_t, engine::Ref<cButton>> m_ButtonReferences;
    std::map<std::int32_t, engine::Ref<cSlider>> m_SliderReferences;
    engine::Ref<cUIManager> m_UIManager;
    const int m_TransitionInTrigger;
    const int m_TransitionOutTrigger;

private:
    void CollectReferences();
    void SetControlsInteractable(bool interactable);
    void SetAnimationsAlwaysAnimate(bool always);
    // A controller is there to play the transitions.
    bool HasController() const;
};
