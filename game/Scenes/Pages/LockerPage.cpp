// The locker game's table: the header, six cards in two rows of three (each with its back, face,
// figure holder, name and rarity, tap and open effects, star target, flip clips and a box a tap's
// ray finds), the dealer the cards fly from, the centre they gather at for the shuffle, the deal
// and shuffle with their curves, the result panels (the duplicate text; the video button for one
// more pick; the second loss) and the leave button, which answers the back key. The cards stand
// outside the page's rectangles, so the deal and the shuffle move them freely.
#include <memory>
#include <string>

#include "game/Scenes/PageContent.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/cLocker.h"
#include "game/UI/cLockerDealingAnimation.h"
#include "game/UI/cLockerManager.h"
#include "game/UI/cLockerShuffleAnimation.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"

namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using eButton = cButton::eButton;

// Together with the steps below this sets the gaps: 320 - 280 leaves 40 units between columns and
// 440 - 380 leaves 60 between rows. A larger card needs larger steps or the cards overlap.
constexpr Vector2 kCardSize{280, 380};
constexpr float kColumnStep = 320;
constexpr float kRowStep = 440;
// Sets both the clip length and the curve's keys, so the flip can be made slower or faster here
// alone.
constexpr float kFlipSeconds = 0.3f;
// Figures are built in metres; a card's holder shows one metre as this many interface units.
constexpr float kFigureScale = 110;

// A flip squeezes the card to an edge and opens it out again.
std::shared_ptr<engine::AnimationClip> FlipClip(const std::string& name) {
    // The curve takes scale.x from 1 to 0 at 0.15 s and back to 1 at 0.3 s. The empty path means
    // the object that carries the animation, so the whole card narrows with all its parts. The
    // clip does not show or hide the door itself; at 0.15 s the card has no width, so a change of
    // side made then is not seen.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = kFlipSeconds;
    AnimationCurve squeeze;
    squeeze.AddKey(0, 1);
    squeeze.AddKey(kFlipSeconds / 2, 0);
    squeeze.AddKey(kFlipSeconds, 1);
    clip->curves.push_back({"", "scale.x", squeeze});
    return clip;
}

// A flat part of the card, centred on it.
GameObject& Part(GameObject& card, const char* name, Color colour, Vector2 size, float y = 0, float z = 0) {
    GameObject& part = PageKit::Panel(card, name, colour);
    auto& rect = *part.GetComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the part's real size. With stretched anchors it
    // would be added to the parent's size instead.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = size;
    // The rectangle's position and the transform's position get the same values; change both
    // together or they disagree.
    rect.anchoredPosition3D = {0, y, z};
    part.transform().localPosition = {0, y, z};
    return part;
}

engine::Label& CardText(GameObject& card, const char* name, float y, float size) {
    engine::Label& label = PageKit::Text(card, name, "", size);
    auto& rect = label.rectTransform();
    rect.sizeDelta = {kCardSize.x - 20, 60};
    // At -2 the text lies between the figure at -1 and the door at -3. The order through a card is
    // effects 1, front 0, figure -1, text -2, door -3, star target -5, so a new part needs a depth
    // that fits this order.
    label.transform().localPosition = {0, y, -2};
    return label;
}

cLocker& Card(GameObject& holder, int index, cLockerManager& manager) {
    GameObject& card = GameObject::Create("Locker" + std::to_string(index + 1), &holder.transform());
    // Cards fill the grid from left to right and then downward, centred on the table's origin.
    // Index 0 gives column 0, row 0 and so (-320, 220); index 4 gives column 1, row 1 and so (0,
    // -220). Only the columns are fixed at three: an index of 6 or more would start a third row at
    // y = -660.
    const int column = index % 3, row = index / 3;
    card.transform().localPosition = {(static_cast<float>(column) - 1) * kColumnStep,
                                      (0.5f - static_cast<float>(row)) * kRowStep, 0};
    auto& locker = card.AddComponent<cLocker>();
    locker.m_LockerManager = &manager;
    // As wide and high as the card's face, and on the card object itself, so the area that takes a
    // tap moves along when the card is dealt or shuffled.
    card.AddComponent<engine::BoxCollider>().size = {kCardSize.x, kCardSize.y, 10};

    locker.m_CardFront = &Part(card, "Front", {0.95f, 0.93f, 0.85f, 1}, kCardSize);
    GameObject& figures = GameObject::Create("CharacterHolder", &card.transform());
    figures.transform().localPosition = {0, -40, -1};
    // A figure two metres high becomes 220 units high, which fits the card's 380. The holder is
    // scaled so that the figures can keep their own size.
    figures.transform().localScale = {kFigureScale, kFigureScale, kFigureScale};
    locker.m_CharacterHolder = &figures;
    locker.m_CharacterName = &CardText(card, "Name", 140, 40);
    locker.m_CharacterRarity = &CardText(card, "Rarity", -150, 32);
    locker.m_Door = &Part(card, "Door", {0.15f, 0.3f, 0.7f, 1}, kCardSize, 0, -3);
    // The emblem is a child of the door, not of the card, so hiding the door hides both.
    Part(*locker.m_Door, "Emblem", {0.95f, 0.8f, 0.2f, 1}, {120, 120}).GetComponent<engine::Image>()->shape =
        engine::ImageShape::Ellipse;

    // 30 units larger than the card in each direction and behind it at depth 1, so only a rim 15
    // units wide shows around the edge. The open effect below uses 60, for a rim of 30.
    GameObject& tap = Part(card, "TapEffect", {1, 1, 1, 0.5f}, {kCardSize.x + 30, kCardSize.y + 30}, 0, 1);
    auto& tapBurst = tap.AddComponent<engine::ParticleSystem>();
    tapBurst.duration = 0.4f;
    // Inactive from the start, so the burst does not show before a tap turns it on.
    tap.SetActive(false);
    locker.m_TapEffect = &tap;

    GameObject& open = Part(card, "OpenEffect", {1, 0.9f, 0.4f, 0.4f}, {kCardSize.x + 60, kCardSize.y + 60}, 0, 1);
    GameObject& sparks = GameObject::Create("Sparks", &open.transform());
    // The sparks repeat for as long as the open effect is active, while the tap burst has a
    // duration of 0.4 s.
    sparks.AddComponent<engine::ParticleSystem>().loop = true;
    auto& glow = open.AddComponent<engine::Animation>();
    auto pulse = std::make_shared<engine::AnimationClip>();
    pulse->name = "Glow";
    pulse->loop = true;
    // Alpha climbs from 0.2 to 0.6 over the first second. The empty path points at the effect
    // object that carries this animation, so the card itself does not fade.
    pulse->curves.push_back({"", "alpha", AnimationCurve::EaseInOut(0, 0.2f, 1, 0.6f)});
    glow.AddClip(pulse);
    glow.clip = "Glow";
    open.SetActive(false);
    locker.m_OpenEffect = &open;

    GameObject& star = GameObject::Create("StarTarget", &card.transform());
    star.transform().localPosition = {0, 0, -5};
    locker.m_StarTarget = &star;

    auto& flips = card.AddComponent<engine::Animation>();
    // Without this a card could flip as soon as it appears. The flips wait to be played by name.
    flips.playAutomatically = false;
    // The two clips have the same motion and differ only in name. The names come from cLocker's
    // own constants, so the component and its clips cannot drift apart.
    flips.AddClip(FlipClip(cLocker::m_CloseTrigger));
    flips.AddClip(FlipClip(cLocker::m_OpenTrigger));
    locker.m_LockerAnimator = &flips;
    return locker;
}

void Dealing(GameObject& content, cLockerManager& manager, GameObject& dealer) {
    auto& deal = content.AddComponent<cLockerDealingAnimation>();
    // Disabled while the page is being built, so that the deal does not run until something
    // enables it.
    deal.SetEnabled(false);
    deal.m_LockerManager = &manager;
    deal.m_DealerTransfrom = &dealer;
    deal.m_PositionCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    deal.m_RotationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // All three curves run over a progress of 0 to 1. Position and rotation go from none to full,
    // while scale starts at 0.3, so a card leaves the dealer at 30 percent of its size and grows
    // on the way.
    deal.m_ScaleCurve = AnimationCurve::EaseInOut(0, 0.3f, 1, 1);
    manager.m_DealingAnimation = &deal;
}

void Shuffle(GameObject& content, cLockerManager& manager, GameObject& centre) {
    auto& shuffle = content.AddComponent<cLockerShuffleAnimation>();
    shuffle.m_LockerManager = &manager;
    shuffle.m_CentrePosition = &centre;
    // One curve is for the way in to the centre and one for the way back out. They are equal here
    // but separate, so either half can be retimed alone.
    shuffle.m_ImplosionPositionCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    shuffle.m_ExplosionPositionCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The link is set in both directions: the animation knows the manager and the manager knows
    // the animation, as with the deal.
    manager.m_ShuffleAnimation = &shuffle;
}

// The panels under the table that the result shows, one at a time.
void Results(GameObject& content, cLockerManager& manager) {
    GameObject& duplicate = PageKit::Panel(content, "ResultSuccessDuplicate", {0.1f, 0.15f, 0.3f, 0.9f});
    // The other two panels use this anchor too, and so does the header, at 0.8 of the height. Two
    // panels active at once would lie on top of each other, so one must be hidden before another
    // is shown.
    PageKit::Place(duplicate, {0.5f, 0.8f}, {0, 0}, {1000, 160});
    manager.m_DuplicateText = &PageKit::Text(duplicate, "DuplicateText", "", 56);
    duplicate.SetActive(false);
    manager.m_ResultSuccessDuplicate = &duplicate;

    // A plain holder without a background, so the video button is all that appears. Showing or
    // hiding the holder carries the button with it.
    GameObject& firstLoss = GameObject::Create("ResultFailFirstTime", &content.transform());
    PageKit::Place(firstLoss, {0.5f, 0.8f}, {0, 0}, {1000, 160});
    auto& video = PageKit::IconButton(firstLoss, "WatchVideo", eButton::LOCKER_SCREEN_WATCH_AD, {0.2f, 0.7f, 0.3f, 1},
                                      {1, 1, 1, 1});
    PageKit::Place(video.gameObject(), {0.5f, 0.5f}, {0, 0}, {160, 160});
    firstLoss.SetActive(false);
    manager.m_ResultFailFirstTime = &firstLoss;

    GameObject& secondLoss = PageKit::Panel(content, "ResultFailSecondTime", {0.3f, 0.1f, 0.1f, 0.6f});
    PageKit::Place(secondLoss, {0.5f, 0.8f}, {0, 0}, {1000, 40});
    secondLoss.SetActive(false);
    manager.m_ResultFailSecondTime = &secondLoss;
}

void BuildLockerPage(GameObject& root) {
    GameObject& content = PageKit::MakePage(root, cPage::ePage::LOCKER_SCREEN);
    PageKit::Panel(content, "Backdrop", {0.05f, 0.08f, 0.16f, 0.85f});

    auto& header = PageKit::Text(content, "Header", ScriptLocalization::UI_LockerScreen::MatchThree(), 72);
    PageKit::Place(header.gameObject(), {0.5f, 0.8f}, {0, 0}, {1000, 160});

    GameObject& table = GameObject::Create("LockerHolder", &content.transform());
    PageKit::Place(table, {0.5f, 0.5f}, {0, 40}, {1000, 900});
    // The manager has to exist before the cards and the two animations, because each of them
    // stores its address while being built.
    auto& manager = content.AddComponent<cLockerManager>();
    manager.m_HeaderText = &header;
    manager.m_LockerHolder = &table;
    // Fills the manager's slots in index order, so slot i holds the card named "Locker" followed
    // by i + 1.
    for (int i = 0; i < cLockerManager::LOCKERS_COUNT; ++i)
        manager.m_Lockers[static_cast<std::size_t>(i)] = &Card(table, i, manager);

    GameObject& dealer = GameObject::Create("Dealer", &table.transform());
    // 900 units below the table's centre, well under the lower row at -220, so the cards come up
    // from below. The dealer is a child of the table like the cards, so their local positions can
    // be compared directly.
    dealer.transform().localPosition = {0, -900, 0};
    // Left at the table's origin, midway between the rows at 220 and -220, so the cards gather in
    // the middle of the grid.
    GameObject& centre = GameObject::Create("Centre", &table.transform());
    Dealing(content, manager, dealer);
    Shuffle(content, manager, centre);
    Results(content, manager);

    auto& leave = PageKit::Button(content, "Leave", eButton::LOCKER_SCREEN_EXIT, ScriptLocalization::UI_General::Back(),
                                  true);
    PageKit::Place(leave.gameObject(), {0.5f, 0}, {0, 220}, {420, 140});
}

// The initialiser runs when the program loads and records the builder for this page id, so no
// other code has to call the builder by name. The constant is there only for that effect, and
// removing it would leave the page without content.
const bool registered = PageContent::Register(cPage::ePage::LOCKER_SCREEN, BuildLockerPage);

}  // namespace
