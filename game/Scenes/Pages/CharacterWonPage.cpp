// The character-won page: a rarity-coloured ground and spinner behind the character just given, its
// name and rarity, a note for a duplicate with the video swap, and the leave button.
#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/CharacterSelect/cCharacterUnlockedScreen.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"

namespace {

using engine::GameObject;
using eButton = cButton::eButton;

// The screen's rarity fields hold objects, not labels, so the label's object is returned. Each
// call uses the same anchor and size, so the three rarity lines lie on top of one another and the
// page reads properly only while a single one is active. None of them is switched off here.
GameObject& Rarity(GameObject& parent, const char* name, const char* term) {
    auto& label = PageKit::Text(parent, name, ScriptLocalization::Get(term), 48);
    PageKit::Place(label.gameObject(), {0.5f, 0.7f}, {0, 0}, {600, 80});
    return label.gameObject();
}

void BuildCharacterWonPage(GameObject& root) {
    GameObject& page = PageKit::MakePage(root, cPage::ePage::CHARACTER_WON_SCREEN);
    // The component has to exist before the panels, because its own common-rarity colours are read
    // to tint the ground and the spinner below.
    auto& screen = page.AddComponent<cCharacterUnlockedScreen>();
    GameObject& gradient = PageKit::Panel(page, "Gradient", screen.m_BkgGradientCommon);
    screen.m_BkgGradient = gradient.GetComponent<engine::Image>();
    GameObject& spinner = PageKit::Panel(page, "Spinner", screen.m_BkgSpinnerCommon);
    PageKit::Place(spinner, {0.5f, 0.5f}, {0, 0}, {900, 900});
    // With equal sides of 900 the ellipse comes out as a circle, so turning it does not change its
    // outline.
    spinner.GetComponent<engine::Image>()->shape = engine::ImageShape::Ellipse;
    screen.m_BkgSpinner = spinner.GetComponent<engine::Image>();

    auto& name = PageKit::Text(page, "Name", "", 80);
    PageKit::Place(name.gameObject(), {0.5f, 0.78f}, {0, 0}, {1000, 130});
    screen.m_CharacterName = &name;
    screen.m_RarityTextCommon = &Rarity(page, "RarityCommon", "UI/Characters/Common");
    screen.m_RarityTextRare = &Rarity(page, "RarityRare", "UI/Characters/Rare");
    screen.m_RarityTextEpic = &Rarity(page, "RarityEpic", "UI/Characters/Epic");

    GameObject& holder = GameObject::Create("CharacterHolder", &page.transform());
    auto& holderRect = PageKit::Place(holder, {0.5f, 0.42f}, {0, 0}, {400, 600});
    // Scales a model built in small world units up to page units: one unit becomes 280.
    holder.transform().localScale = {280, 280, 280};
    // Moves the holder off the page's plane. At scale 280 a model one unit deep reaches 140 to
    // either side of its centre, well within these 300, so it does not cut through the panels.
    holderRect.anchoredPosition3D.z = -300;
    screen.m_CharacterHolder = &holder;

    auto& duplicate = PageKit::Text(page, "Duplicate", ScriptLocalization::Get("UI/LockerScreen/WonDuplicate"), 48);
    PageKit::Place(duplicate.gameObject(), {0.5f, 0.22f}, {0, 0}, {1000, 90});
    // The duplicate note goes into a list, while the video button below has a field of its own, so
    // the two can be switched separately.
    screen.m_CharacterDuplicateObjects.emplace_back(&duplicate.gameObject());

    cButton& watch = PageKit::Button(page, "WatchAd", eButton::DUPLICATE_PREMIUM_CHARACTER_WATCH_AD, "Video", false);
    PageKit::Place(watch.gameObject(), {0.5f, 0.15f}, {0, 0}, {420, 130});
    screen.m_WatchAdButton = &watch.gameObject();

    auto& leave = PageKit::Button(page, "Leave", eButton::SHARE_CHARACTER_LEAVE, ScriptLocalization::UI_General::Back(), true);
    PageKit::Place(leave.gameObject(), {0.5f, 0}, {0, 220}, {420, 140});
}

// Initialising this constant is what registers the builder, before main starts; its value is not
// read here. The page itself is built only when the builder is called.
const bool registered = PageContent::Register(cPage::ePage::CHARACTER_WON_SCREEN, BuildCharacterWonPage);

}  // namespace
