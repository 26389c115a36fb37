// Both settings pages (the title opens the second; the first is its twin): a toggle row each for
// the music, the sounds, the quality level and haptic feedback, a button per language, and the
// privacy and credits buttons. Only the page the title opens keeps its labels where the buttons'
// text fields reach them, so the two pages never claim the same field.
#include <string>

#include "framework/Privacy/PrivacyButtonTextSwap.h"
#include "framework/Translation/cChangeLanguageButton.h"
#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/cButtonToggle.h"
#include "game/UI/cQualityButtonToggle.h"
#include "game/UI/cSettingsScreenAndroid.h"
#include "localisation/ScriptLocalization.h"
#include "modules/UI/cTextUpdater.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

namespace {

using engine::GameObject;
using ePage = cPage::ePage;
using eButton = cButton::eButton;

struct Language {
    const char* code;
    const char* name;
};
// A button for each language the game is translated into; one the term table does not enable
// hides itself.
constexpr Language kLanguages[] = {{"en", "English"}, {"es", "Español"}, {"fr", "Français"}, {"de", "Deutsch"}};

// The setting's name at the left of row `y` (a fraction of the page) and its button at the right.
cButton& Row(GameObject& content, float y, const std::string& name, const std::string& caption, eButton id) {
    auto& label = PageKit::Text(content, name + "Label", caption, 56);
    PageKit::Place(label.gameObject(), {0.3f, y}, {0, 0}, {420, 120});
    cButton& button = PageKit::Button(content, name, id, "", false);
    PageKit::Place(button.gameObject(), {0.7f, y}, {0, 0}, {360, 120});
    return button;
}

GameObject& Lamp(GameObject& button, const char* name, engine::Color colour) {
    GameObject& object = PageKit::Panel(button, name, colour);
    PageKit::Place(object, {0, 0.5f}, {40, 0}, {40, 40});
    return object;
}

GameObject& Caption(cButton& button) { return button.transform().GetChild(0).gameObject(); }

// A sound row: captioned "On" or "Off" by its text field, with a lamp for each state.
void SoundRow(GameObject& content, float y, const std::string& name, const std::string& caption, eButton id,
              cTextUpdater::eText text, bool reachable) {
    cButton& button = Row(content, y, name, caption, id);
    auto& updater = Caption(button).AddComponent<cTextUpdater>();
    updater.m_TextType = text;
    updater.m_bAccesFromManager = reachable;
    updater.m_bRefreshOnPageTransition = true;
    // The "on" lamp shows while the setting ("disabled") is set.
    auto& toggle = button.gameObject().AddComponent<cButtonToggle>();
    toggle.m_ButtonType = id;
    toggle.m_ToggleOnSprite = &Lamp(button.gameObject(), "ToggleOn", {0.55f, 0.55f, 0.6f, 1});
    toggle.m_ToggleOffSprite = &Lamp(button.gameObject(), "ToggleOff", {0.3f, 0.85f, 0.35f, 1});
}

void QualityRow(GameObject& content, float y) {
    cButton& button = Row(content, y, "Quality", "Quality", eButton::TOGGLE_QUALITY);
    button.gameObject().AddComponent<cQualityButtonToggle>().m_Text = Caption(button).GetComponent<engine::Label>();
}

// The haptic row hides whole with its button on a device without feedback, so its name is part of
// the button.
void HapticRow(GameObject& content, float y, cSettingsScreen& screen) {
    cButton& button = PageKit::Button(content, "Haptics", eButton::SETTINGS_TOGGLE_HAPTIC,
                                      ScriptLocalization::UI_General::On(), false);
    PageKit::Place(button.gameObject(), {0.7f, y}, {0, 0}, {360, 120});
    auto& label = PageKit::Text(button.gameObject(), "HapticsLabel", "Haptics", 56);
    PageKit::Place(label.gameObject(), {0, 0.5f}, {-340, 0}, {420, 120});
    GameObject& off = PageKit::Panel(button.gameObject(), "HapticsOff", {0.1f, 0.1f, 0.12f, 0.9f});
    PageKit::Text(off, "Caption", ScriptLocalization::UI_General::Off(), 48).rectTransform().Stretch();
    screen.m_HapticButton = &button.gameObject();
    screen.m_HapticDisabledHolder = &off;
}

void LanguageRow(GameObject& content, float y) {
    auto& label = PageKit::Text(content, "LanguageLabel", ScriptLocalization::UI_General::Language(), 56);
    PageKit::Place(label.gameObject(), {0.5f, y}, {0, 80}, {800, 100});
    const float count = static_cast<float>(std::size(kLanguages));
    float x = 0.5f / count;
    for (const Language& language : kLanguages) {
        cButton& button = PageKit::Button(content, std::string("Language_") + language.code, eButton::NO_ID,
                                          language.name, false);
        PageKit::Place(button.gameObject(), {x, y}, {0, -40}, {240, 110});
        button.gameObject().AddComponent<cChangeLanguageButton>().m_LanguageCode = language.code;
        x += 1.0f / count;
    }
}

void PrivacyAndCredits(GameObject& content, float y) {
    cButton& privacy = PageKit::Button(content, "Privacy", eButton::SHOW_PRIVACY_POLICY, "Privacy", false);
    PageKit::Place(privacy.gameObject(), {0.3f, y}, {0, 0}, {420, 120});
    auto& swap = privacy.gameObject().AddComponent<Kelvane::Privacy::PrivacyButtonTextSwap>();
    swap.defaultText = &Caption(privacy);
    auto& gdpr = PageKit::Text(privacy.gameObject(), "GdprCaption", "Privacy options", 44);
    gdpr.rectTransform().Stretch();
    swap.gdprAppliesText = &gdpr.gameObject();
    cButton& credits =
        PageKit::Button(content, "Credits", eButton::CREDITS_SCREEN_ENTER, ScriptLocalization::UI_General::Credits(), false);
    PageKit::Place(credits.gameObject(), {0.7f, y}, {0, 0}, {420, 120});
}

template <typename Screen>
void BuildSettings(GameObject& root, ePage id, bool reachable) {
    GameObject& content = PageKit::MakePage(root, id);
    PageKit::Panel(content, "Backdrop", {0.05f, 0.08f, 0.16f, 0.92f});
    auto& title = PageKit::Text(content, "Title", ScriptLocalization::UI_General::Settings(), 72);
    PageKit::Place(title.gameObject(), {0.5f, 0.87f}, {0, 0}, {1000, 160});
    auto& screen = content.AddComponent<Screen>();

    QualityRow(content, 0.75f);
    HapticRow(content, 0.65f, screen);
    SoundRow(content, 0.55f, "Music", ScriptLocalization::UI_General::Music(), eButton::TOGGLE_MUSIC,
             cTextUpdater::eText::SETTINGS_MUSIC, reachable);
    SoundRow(content, 0.45f, "Sound", ScriptLocalization::UI_General::Sound(), eButton::TOGGLE_SFX,
             cTextUpdater::eText::SETTINGS_SFX, reachable);
    LanguageRow(content, 0.33f);
    PrivacyAndCredits(content, 0.22f);

    auto& leave = PageKit::Button(content, "Leave", eButton::SETTINGS_SCREEN_LEAVE,
                                  ScriptLocalization::UI_General::Back(), true);
    PageKit::Place(leave.gameObject(), {0.5f, 0}, {0, 220}, {420, 140});
}

const bool g_twin = PageContent::Register(ePage::SETTINGS_SCREEN, [](GameObject& root) {
    BuildSettings<cSettingsScreen>(root, ePage::SETTINGS_SCREEN, false);
});
const bool g_settings = PageContent::Register(ePage::SETTINGS_SCREEN_ANDROID, [](GameObject& root) {
    BuildSettings<cSettingsScreenAndroid>(root, ePage::SETTINGS_SCREEN_ANDROID, true);
});

}  // namespace
