// The stadium list: a vertical scroll view of one entry per stadium, each with its state, its set's
// eight figure slots (background and tick) and a buy button while locked, and below it the leave and
// accept buttons. The view clips the 3D figures to itself. A tick pops in when its character was just
// won.
#include <memory>
#include <string>

#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/StadiumSelect/cStadiumSelectItem.h"
#include "game/UI/StadiumSelect/cStadiumSelectScreen.h"
#include "game/UI/StadiumSelect/cStadiumSelectScreenClip.h"
#include "game/UI/Store/cStadiumPurchase.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Material.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"

namespace {

using engine::Color;
using engine::GameObject;
using eButton = cButton::eButton;
using eStadiums = cStadiumManager::eStadiums;

// Builds the stadium selection page when the registered builder is called with a root: the page
// and its screen component first, then a masked scroll view, then an entry per stadium. Each entry
// creates its widgets and stores pointers to them in its cStadiumSelectItem, while the scroll rect
// and its content go to cStadiumSelectScreen. Entry positions are derived from that screen's
// scroll constants, so the scroll offset that belongs to a stadium also centres its entry in the
// view. The ticks of all entries share one animator controller.
constexpr float kViewHeight = 1100;
// Sets only the panel's size. The distance between neighbours comes from
// cStadiumSelectScreen::kEntrySpacing, so a height above that spacing makes entries overlap.
constexpr float kEntryHeight = 640;
constexpr engine::Vector2 kSlotSize{110, 150};
constexpr float kTickPopSeconds = 0.4f;

// "Tick_On" pops the tick: it grows past its size and settles, then rests.
std::shared_ptr<const engine::AnimatorController> TickController() {
    // Built on the first call and then shared, so the controller is const and per-tick state has
    // to live in each Animator.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("StadiumTick");
        c->AddParameter("Tick_On", engine::AnimatorControllerParameterType::Trigger);
        c->AddState("Idle", 1, true);
        auto& pop = c->AddState("Tick_On", kTickPopSeconds);
        // Both axes get the same keys, which keeps the tick round: scale 0 at the start, 1.4 at
        // 0.24 s and 1 at 0.4 s. The last key falls on the state's length, so the pop ends at
        // normal size.
        for (const char* axis : {"scale.x", "scale.y"}) {
            engine::AnimationCurve curve;
            curve.AddKey(0, 0);
            curve.AddKey(kTickPopSeconds * 0.6f, 1.4f);
            curve.AddKey(kTickPopSeconds, 1);
            pop.clip.curves.push_back({"", axis, curve});
        }
        // With no conditions, the exit time alone ends the pop, once the clip has played through.
        // The any-state transition below lets the trigger start it again.
        pop.AddTransition({.destination = "Idle", .conditions = {}, .hasExitTime = true, .exitTime = 1});
        c->AddAnyStateTransition(PageKit::OnTrigger("Tick_On", "Tick_On"));
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// How far below the content's top an entry's centre sits: the content y that shows it, plus half the view.
float EntryDepth(eStadiums stadium) {
    // The enum value serves as the position in the list, so reordering the stadiums moves their
    // entries.
    const auto index = static_cast<float>(stadium);
    // DEFAULT has its own offset; the others are evenly spaced from value 1 on. Value 3, for
    // example, is shown at kFirstStadiumY + 2 * kEntrySpacing, and its centre lies 550 further
    // down, at the middle of the 1100 high view.
    const float shownAt = stadium == eStadiums::DEFAULT ? cStadiumSelectScreen::kDefaultY
                                                        : cStadiumSelectScreen::kFirstStadiumY +
                                                              cStadiumSelectScreen::kEntrySpacing * (index - 1);
    return shownAt + kViewHeight / 2;
}

// Fills the item's three slot arrays under the same index i, so background, holder and tick of one
// character stay together. Holder and tick are children of the background and move with it.
void Slots(GameObject& entry, cStadiumSelectItem& item) {
    for (std::size_t i = 0; i < cStadiumSelectItem::kSlots; ++i) {
        const std::string n = std::to_string(i);
        GameObject& background = PageKit::Panel(entry, "Slot_" + n, item.m_BkgLocked);
        // 3.5 is the middle of indices 0 to 7, and the pitch is 110 + 12 = 122. The centres run
        // from -427 to 427 and the outer edges reach 482, inside the entry's half width of 500.
        // Another slot count needs another middle.
        const float x = (static_cast<float>(i) - 3.5f) * (kSlotSize.x + 12);
        PageKit::Place(background, {0.5f, 0.5f}, {x, -110}, kSlotSize);
        item.m_StadiumPlayersBkg[i] = background.GetComponent<engine::Image>();
        GameObject& holder = GameObject::Create("Holder_" + n, &background.transform());
        PageKit::Place(holder, {0.5f, 0.5f}, {0, 0}, kSlotSize);
        item.m_StadiumPlayers[i].m_Holder = &holder;
        GameObject& tick = PageKit::Panel(background, "Tick_" + n, {0.3f, 0.85f, 0.35f, 1});
        PageKit::Place(tick, {1, 1}, {-14, -14}, {36, 36});
        tick.GetComponent<engine::Image>()->shape = engine::ImageShape::Ellipse;
        tick.AddComponent<engine::Animator>().SetController(TickController());
        item.m_StadiumPlayersTick[i] = tick.GetComponent<engine::Image>();
    }
}

void Entry(GameObject& content, eStadiums stadium) {
    GameObject& entry = PageKit::Panel(content, "Stadium_" + std::to_string(static_cast<int>(stadium)),
                                       {0.12f, 0.16f, 0.28f, 1});
    // Anchored to the content's top edge, where y grows upwards, hence the negated depth.
    PageKit::Place(entry, {0.5f, 1}, {0, -EntryDepth(stadium)}, {1000, kEntryHeight});
    entry.AddComponent<engine::Button>();
    auto& item = entry.AddComponent<cStadiumSelectItem>();
    item.m_StadiumType = stadium;
    item.m_ButtonImage = entry.GetComponent<engine::Image>();

    GameObject& picture = PageKit::Panel(entry, "Picture", {0.3f, 0.55f, 0.3f, 1});
    PageKit::Place(picture, {0.5f, 1}, {0, -130}, {940, 220});
    item.m_StadiumImage = picture.GetComponent<engine::Image>();

    GameObject& unselected = GameObject::Create("Unselected", &entry.transform());
    unselected.AddComponent<engine::RectTransform>().Stretch();
    GameObject& selected = GameObject::Create("Selected", &entry.transform());
    selected.AddComponent<engine::RectTransform>().Stretch();
    GameObject& frame = PageKit::Panel(selected, "Frame", {1, 0.85f, 0.2f, 0.35f});
    frame.GetComponent<engine::RectTransform>()->Stretch();
    item.m_UnselectedItems.emplace_back(&unselected);
    item.m_SelectedItems.emplace_back(&selected);
    // Both groups get a name and a state label at identical places, so switching between the
    // groups does not shift the text. The tuples carry the addresses of the item's pointers, which
    // the loop body fills in.
    for (auto [parent, name, state] : {std::tuple{&unselected, &item.m_UnselectedNameText, &item.m_UnselectedStateText},
                                       std::tuple{&selected, &item.m_SelectedNameText, &item.m_SelectedStateText}}) {
        auto& nameLabel = PageKit::Text(*parent, "Name", "", 52);
        PageKit::Place(nameLabel.gameObject(), {0.5f, 1}, {0, -130}, {900, 90});
        *name = &nameLabel;
        auto& stateLabel = PageKit::Text(*parent, "State", "", 40);
        PageKit::Place(stateLabel.gameObject(), {0.5f, 0}, {0, 70}, {600, 70});
        *state = &stateLabel;
    }
    // Has to follow the loop, which sets this pointer. The other three labels are still empty when
    // the entry is finished.
    item.m_SelectedStateText->SetText(ScriptLocalization::Get("UI/StadiumSelect/Stadium_UnselectedUnlockedText"));
    Slots(entry, item);

    GameObject& buy = PageKit::Panel(entry, "Buy", {0.2f, 0.55f, 1, 1});
    PageKit::Place(buy, {1, 0}, {-120, 70}, {200, 90});
    buy.AddComponent<engine::Button>();
    buy.AddComponent<cStadiumPurchase>();
    item.m_BuyButton = &buy;

    GameObject& effect = PageKit::Panel(entry, "UnlockingPFX", {1, 1, 0.6f, 0.6f});
    PageKit::Place(effect, {0.5f, 0.5f}, {0, 0}, kSlotSize);
    // Starts hidden; the item keeps the pointer through which it can be switched on.
    effect.SetActive(false);
    item.m_UnlockingPFX = &effect;
}

void BuildStadiumSelectPage(GameObject& root) {
    GameObject& page = PageKit::MakePage(root, cPage::ePage::STADIUM_SELECT_SCREEN);
    PageKit::Panel(page, "Backdrop", {0.05f, 0.08f, 0.16f, 0.85f});
    auto& screen = page.AddComponent<cStadiumSelectScreen>();
    screen.m_BallMaterial = engine::Material::Create("StadiumSelectBall", Color{0.45f, 0.25f, 0.1f});

    GameObject& view = GameObject::Create("List", &page.transform());
    PageKit::Place(view, {0.5f, 0.55f}, {0, 0}, {1040, kViewHeight});
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollMovementType::Clamped;
    auto& clip = view.AddComponent<cStadiumSelectScreenClip>();
    clip.m_ClipShaders = {"Standard"};

    GameObject& content = GameObject::Create("StadiumContent", &view.transform());
    // Ends half a view below APOCALYPTIC's centre, so the clamped scroll stops exactly where that
    // entry is centred. An entry placed deeper could not be scrolled to the middle unless this
    // height follows it.
    auto& contentRect = PageKit::Place(content, {0.5f, 1}, {0, 0}, {1040, EntryDepth(eStadiums::APOCALYPTIC) + kViewHeight / 2});
    // With the pivot on the top edge, the anchored y is the distance scrolled, which is what
    // EntryDepth assumes. The page therefore opens with the DEFAULT entry centred.
    contentRect.pivot = {0.5f, 1};
    contentRect.SetAnchoredPosition({0, cStadiumSelectScreen::kDefaultY});
    scroll.content = &contentRect;
    screen.m_Content = &contentRect;
    screen.m_ScrollRect = &scroll;
    // Steps through the enum by one, so the values from DEFAULT up to COUNT must have no gaps.
    for (int s = static_cast<int>(eStadiums::DEFAULT); s < static_cast<int>(eStadiums::COUNT); ++s)
        Entry(content, static_cast<eStadiums>(s));

    auto& leave = PageKit::Button(page, "Leave", eButton::STADIUM_SELECT_LEAVE, ScriptLocalization::UI_General::Back(), true);
    PageKit::Place(leave.gameObject(), {0.3f, 0}, {0, 160}, {420, 140});
    auto& accept = PageKit::Button(page, "Accept", eButton::STADIUM_SELECT_ACCEPT, ScriptLocalization::UI_General::OKButton(), false);
    PageKit::Place(accept.gameObject(), {0.7f, 0}, {0, 160}, {420, 140});
}

// The constant exists for its initialiser, which registers the builder during static
// initialisation; the page itself is not built at that point.
const bool registered = PageContent::Register(cPage::ePage::STADIUM_SELECT_SCREEN, BuildStadiumSelectPage);

}  // namespace
