// The in-run tutorial pop-ups: the half tints that point at the side to swipe to, the swipe-up
// hint, the well-done, how-to-play, knockout and end panels, and the page's tap router, which
// hands the gestures to the pop-up controller.
#include <string>

#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/cFTUEPopupScreen.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

namespace {

using engine::GameObject;
using ePage = cPage::ePage;

constexpr engine::Color kTint{0, 0, 0, 0.55f};
constexpr engine::Color kPanel{0.1f, 0.2f, 0.45f, 0.95f};

// A tint over the horizontal band from `left` to `right` (fractions of the width), with its hint.
GameObject& Tint(GameObject& content, const char* name, float left, float right, const std::string& hint) {
    GameObject& tint = PageKit::Panel(content, name, kTint);
    auto* rect = tint.GetComponent<engine::RectTransform>();
    rect->anchorMin = {left, 0};
    rect->anchorMax = {right, 1};
    if (!hint.empty()) {
        auto& label = PageKit::Text(tint, "Hint", hint, 64);
        PageKit::Place(label.gameObject(), {0.5f, 0.55f}, {0, 0}, {520, 200});
    }
    return tint;
}

GameObject& Popup(GameObject& content, const char* name, const std::string& text) {
    GameObject& panel = PageKit::Panel(content, name, kPanel);
    PageKit::Place(panel, {0.5f, 0.6f}, {0, 0}, {900, 520});
    auto& label = PageKit::Text(panel, "Text", text, 64);
    PageKit::Place(label.gameObject(), {0.5f, 0.62f}, {0, 0}, {820, 300});
    return panel;
}

const bool g_registered = PageContent::Register(ePage::FTUE_POPUP_SCREEN, [](GameObject& root) {
    GameObject& content = PageKit::MakePage(root, ePage::FTUE_POPUP_SCREEN);
    auto& screen = content.AddComponent<cFTUEPopupScreen>();
    // A swipe right is asked for with the left half dimmed, and the other way round.
    screen.m_TintLeft = &Tint(content, "TintLeft", 0, 0.5f, "Swipe right");
    screen.m_TintRight = &Tint(content, "TintRight", 0.5f, 1, "Swipe left");
    screen.m_TintFullscreen = &Tint(content, "TintFullscreen", 0, 1, "");

    auto& swipeUp = PageKit::Text(content, "SwipeUp", "Swipe up to jump", 72);
    PageKit::Place(swipeUp.gameObject(), {0.5f, 0.55f}, {0, 0}, {900, 200});
    screen.m_SwipeUp = &swipeUp.gameObject();

    screen.m_WellDonePopup = &Popup(content, "WellDonePopup", "Well done!");
    GameObject& howToPlay = Popup(content, "HowToPlayPopup", "Swipe to change lanes, swipe up to jump");
    auto& done = PageKit::Button(howToPlay, "Done", cButton::eButton::FTUE_HOWTOPLAY_DONE,
                                 ScriptLocalization::UI_General::OKButton(), true);
    PageKit::Place(done.gameObject(), {0.5f, 0.18f}, {0, 0}, {420, 130});
    screen.m_HowToPlayPopup = &howToPlay;
    screen.m_KnockoutPopup = &Popup(content, "KnockoutPopup", "Run into defenders on fire to knock them out. Tap!");
    screen.m_EndPopup = &Popup(content, "EndPopup", "Training complete");

});

}  // namespace
