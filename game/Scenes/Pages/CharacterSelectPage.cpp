// The character page: the roster carousel across the middle with its arrows, the middle character's
// name, place in the roster, collection and rarity above it, the three ways to unlock it below, and
// the leave and equip buttons. A padlock hangs on every character still locked.
#include <string>

#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/Scenes/SceneShapes.h"
#include "game/UI/CharacterSelect/cCharacterSelectScreen.h"
#include "game/UI/CharacterSelect/cCharacterSelectScrollBox.h"
#include "game/UI/Store/cCharacterPurchase.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/PointerTrigger.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollRect.h"

namespace {

using engine::Color;
using engine::GameObject;
using eButton = cButton::eButton;

constexpr Color kFace{0.2f, 0.55f, 1, 1};
// The key that ties the registered template to the carousel; both uses below must go through this
// constant.
constexpr const char* kLockIcon = "UI/CharacterSelect/LockIcon";

// A padlock in the holder's units: a body with a shackle over it.
void LockIcon(GameObject& root) {
    using engine::PrimitiveType;
    constexpr Color gold{0.95f, 0.75f, 0.2f, 1};
    constexpr Color steel{0.75f, 0.78f, 0.82f, 1};
    // The body spans -0.4 to 0.4 in height. The shackle posts, 0.5 tall and centred at 0.55, start
    // at 0.3 and so sink 0.1 into it, which leaves no gap.
    Shape(root, "LockBody", PrimitiveType::Cube, gold, {0, 0, 0}, {1, 0.8f, 0.35f});
    Shape(root, "LockShackleLeft", PrimitiveType::Cube, steel, {-0.3f, 0.55f, 0}, {0.14f, 0.5f, 0.14f});
    Shape(root, "LockShackleRight", PrimitiveType::Cube, steel, {0.3f, 0.55f, 0}, {0.14f, 0.5f, 0.14f});
    // The bar is 0.74 wide, the 0.6 between the posts' centres plus one post's thickness of 0.14,
    // so its ends are flush with their outer sides.
    Shape(root, "LockShackleTop", PrimitiveType::Cube, steel, {0, 0.8f, 0}, {0.74f, 0.14f, 0.14f});
    // Comes last because the layer is given to the shapes that already exist.
    PageKit::OnUILayer(root);
}

engine::Label& Line(GameObject& parent, const char* name, float y, float size) {
    auto& label = PageKit::Text(parent, name, "", size);
    PageKit::Place(label.gameObject(), {0.5f, y}, {0, 0}, {1000, size * 1.6f});
    return label;
}

// A button that holds down: pressed and released through a pointer trigger.
engine::Button& Arrow(GameObject& parent, const char* name, const char* symbol, float x) {
    GameObject& arrow = PageKit::Panel(parent, name, kFace);
    // The callers pass 0.08 and 0.92 for x, which puts the two arrows equally far from the page's
    // middle.
    PageKit::Place(arrow, {x, 0.5f}, {0, 0}, {120, 160});
    PageKit::Text(arrow, "Symbol", symbol, 80).rectTransform().Stretch();
    arrow.AddComponent<engine::PointerTrigger>();
    return arrow.AddComponent<engine::Button>();
}

// Hands back the button and, through `value`, its label; a caller that does not want the label
// passes null.
engine::Button& Purchase(GameObject& parent, const char* name, const std::string& caption, engine::Label** value) {
    GameObject& button = PageKit::Panel(parent, name, kFace);
    // The place is fixed, so the three unlock buttons lie on top of each other as alternatives,
    // not in a row.
    PageKit::Place(button, {0.5f, 0.3f}, {0, 0}, {460, 140});
    // This label must stay the button's first child, because the page builder fetches the price
    // label of the "Buy" button with GetChild(0).
    auto& label = PageKit::Text(button, "Value", caption, 56);
    label.rectTransform().Stretch();
    if (value) *value = &label;
    auto& engineButton = button.AddComponent<engine::Button>();
    button.AddComponent<cCharacterPurchase>();
    return engineButton;
}

// Returns the object rather than the label, so a marker can be switched on or off as a whole. The
// rarity markers share one place, and showing two would print one over the other.
GameObject& Marker(GameObject& parent, const char* name, const std::string& text, Color colour) {
    auto& label = PageKit::Text(parent, name, text, 44);
    label.color = colour;
    PageKit::Place(label.gameObject(), {0.5f, 0.64f}, {0, 0}, {600, 70});
    return label.gameObject();
}

// Lays out the page and wires it up: the widgets are created first, then handed to the carousel by
// pointer, and the screen reaches the carousel through m_ScrollBox. A widget added here does
// nothing for the carousel until its field is set too.
void BuildCharacterSelectPage(GameObject& root) {
    GameObject& page = PageKit::MakePage(root, cPage::ePage::CHARACTER_SELECT_SCREEN);
    PageKit::Panel(page, "Backdrop", {0.05f, 0.08f, 0.16f, 0.85f});
    auto& screen = page.AddComponent<cCharacterSelectScreen>();

    GameObject& view = GameObject::Create("Carousel", &page.transform());
    PageKit::Place(view, {0.5f, 0.47f}, {0, 0}, {1080, 760});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    // Leaves only sideways scrolling, as the roster is a single row.
    scroll.vertical = false;
    // Elastic lets a drag pull the content past its end and then springs it back.
    scroll.movementType = engine::ScrollMovementType::Elastic;
    // A clear face over the whole view: presses land on it, so a drag anywhere on the view scrolls it.
    view.AddComponent<engine::Image>().color = {0, 0, 0, 0};
    GameObject& holder = GameObject::Create("CharacterContent", &view.transform());
    // Centred, so the figures laid out either side of its middle line up with the view's middle.
    auto& contentRect = PageKit::Place(holder, {0.5f, 0.5f}, {0, 0}, {1080, 760});
    scroll.content = &contentRect;

    // Sits on the page and not on the view, since it also drives the texts, arrows and buttons
    // outside the scrolling area.
    auto& carousel = page.AddComponent<cCharacterSelectScrollBox>();
    carousel.m_ScrollRect = &scroll;
    carousel.m_ContentHolder = &holder;
    carousel.m_StepSize = 300;
    // Registers the function that builds the padlock, not a finished object; the carousel is given
    // only the key. Building the page again registers the same function under the same key.
    engine::Templates::Register(kLockIcon, LockIcon);
    carousel.m_LockIconPrefab = kLockIcon;
    screen.m_ScrollBox = &carousel;

    // The text lines step down the page at 0.8, 0.74, 0.71 and 0.68 of its height, with the rarity
    // marker below them at 0.64. A larger font or another line needs these fractions spread again.
    carousel.m_ContentName_Text = &Line(page, "Name", 0.8f, 72);
    carousel.m_ContentCount_Text = &Line(page, "Count", 0.74f, 44);
    carousel.m_ContentCollected_Text = &Line(page, "Collected", 0.71f, 40);
    carousel.m_ContentStadium_Text = &Line(page, "Stadium", 0.68f, 40);
    carousel.m_RarityCommonText = &Marker(page, "RarityCommon", ScriptLocalization::Get("UI/Characters/Common"), {0.85f, 0.85f, 0.85f, 1});
    carousel.m_RarityRareText = &Marker(page, "RarityRare", ScriptLocalization::Get("UI/Characters/Rare"), {0.35f, 0.65f, 1, 1});
    carousel.m_RarityEpicText = &Marker(page, "RarityEpic", ScriptLocalization::Get("UI/Characters/Epic"), {0.8f, 0.4f, 1, 1});

    carousel.m_LeftButton = &Arrow(page, "Previous", "<", 0.08f);
    carousel.m_RightButton = &Arrow(page, "Next", ">", 0.92f);

    // Purchase fills these in through its last argument, so they can be copied to the carousel
    // only after the buttons have been made.
    engine::Label* gems = nullptr;
    engine::Label* videos = nullptr;
    carousel.m_CoinPurchaseButton = &Purchase(page, "UnlockForGems", "", &gems);
    // Passes null because this button's label goes to its own cCharacterPurchase component below
    // and not to a field of the carousel.
    carousel.m_RealPurchaseButton = &Purchase(page, "Buy", "", nullptr);
    carousel.m_RVPurchaseButton = &Purchase(page, "UnlockByVideos", "", &videos);
    carousel.m_CoinPurchaseValue = gems;
    carousel.m_RVPurchaseValue = videos;
    // Child 0 is the "Value" label that Purchase creates; any child made before it would be taken
    // for the price label instead.
    if (auto* real = carousel.m_RealPurchaseButton->gameObject().GetComponent<cCharacterPurchase>())
        real->m_ItemPrice = carousel.m_RealPurchaseButton->transform().GetChild(0).gameObject().GetComponent<engine::Label>();

    auto& leave = PageKit::Button(page, "Leave", eButton::CHARACTER_SELECT_LEAVE, ScriptLocalization::UI_General::Back(), true);
    PageKit::Place(leave.gameObject(), {0.3f, 0}, {0, 160}, {420, 140});
    // PageKit::Button puts an engine button on the same object as the cButton, so this lookup
    // finds one.
    carousel.m_HomeButton = leave.gameObject().GetComponent<engine::Button>();
    // Passes false for the back key, which is left to the leave button: going back must not equip
    // a character.
    auto& accept = PageKit::Button(page, "Accept", eButton::CHARACTER_SELECT_ACCEPT, ScriptLocalization::UI_General::OKButton(), false);
    PageKit::Place(accept.gameObject(), {0.7f, 0}, {0, 160}, {420, 140});

    GameObject& pointer = PageKit::Panel(page, "FTUEArrow", {1, 0.85f, 0.2f, 1});
    // Lines up with the accept button at 0.7. That button spans 90 to 230 units above the bottom
    // edge and the pointer 240 to 300, so it sits 10 units above it; move the two together.
    PageKit::Place(pointer, {0.7f, 0}, {0, 270}, {60, 60});
    pointer.SetActive(false);
    carousel.m_FTUEArrow = &pointer;
}

// Only stores the builder under the page's id during static initialisation; no object is created
// until the builder is called with a root.
const bool registered = PageContent::Register(cPage::ePage::CHARACTER_SELECT_SCREEN, BuildCharacterSelectPage);

}  // namespace
