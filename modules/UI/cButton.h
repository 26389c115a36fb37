// A tappable control of a page: the component beside the engine's button that carries a button id.
// One press handler maps every id to its action, after the steps every press shares (refused while
// the timed transition runs, the press sound, an input reset, the purchase guard, and haptic
// feedback last). The ids whose actions move the game's own states, run and screens are the
// game's to perform (UIGameFlow::ButtonAction); the rest act here. The debugging ids act only in a
// build whose setting "debug.tools" is "True". A button marked for it also answers the back key
// while it is enabled.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Helpers/EnumList.h"
#include "modules/UI/IUIBackButtonListener.h"
#include "modules/UI/cButton_Buttons.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}

class cButton : public engine::Component, public Varnel::UI::IUIBackButtonListener {
public:
    // NO_ID stands before the list; the others and, through ButtonName, their names come from the
    // one list in cButton_Buttons.h.
    enum class eButton : std::int32_t { NO_ID = -1, CBUTTON_BUTTONS(RB_ENUM_LIST_ENTRY) };

    // The enumerator's name ("SETTINGS_SCREEN_ENTER"); "UNKNOWN" for ids outside the list.
    static const char* ButtonName(eButton button);
    // The build setting that lets the debugging ids act, and the one holding the web shop's address.
    static constexpr const char* kDebugToolsSetting = "debug.tools";
    static constexpr const char* kWebShopSetting = "webshop.url";

    // The one callback of every cross-promotion video press: logs it and opens the store link.
    static void OnCrossPromoVideoPressed(const std::string& video, const std::string& location,
                                         const std::string& storeLink);

    eButton m_Button = eButton::NOT_SET;
    bool m_RespondToBackButton = false;
    bool m_bAccessButtonGlobally = false;
    // Kept with the scene object; nothing reads them.
    bool m_bSelectedOnScreenEnter = false;
    bool m_EnableAutomaticNavigation = false;
    // Taken from the same object when unset.
    engine::Ref<engine::Button> m_ButtonComponent;

    void ButtonPressed();
    // The pause control pauses on touch-down, before the release; other ids do nothing.
    void PointerDown();
    void SetInteractable(bool interactable);

    // IUIBackButtonListener.
    void RegisterBackButton() override;
    void DeregisterBackButton() override;
    // Taken only when marked for it, active, interactable and no page is moving.
    bool BackButtonPressed() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The press handler; false when the transition timer refused the press.
    bool Press();
    // The id's own action (step 5 of a press).
    void PerformAction();
    engine::Button* TakeButtonComponent();

    engine::Subscription m_Click;
};
