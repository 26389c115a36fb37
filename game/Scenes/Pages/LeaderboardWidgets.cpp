/*
 * Builds leaderboard rows and boards as trees of engine objects and hands pointers to their parts
 * to the social display components. A board starts without score rows: it carries the path of the
 * registered row template and the object that rows go under, and the display works from those two.
 * The same row builder serves the template and a row that a page places directly, so a change to
 * it shows in both. Template registration comes first in building a board, because the board
 * refers to the template only by its path. The login captions are separate components attached to
 * a label that already exists.
 */
#include "game/Scenes/Pages/LeaderboardWidgets.h"

#include "game/Scenes/PageKit.h"
#include "modules/Social/cAvatarDisplay.h"
#include "modules/Social/cFBLoginStatusDisplay.h"
#include "modules/Social/cLeaderboardDisplay.h"
#include "modules/Social/cLeaderboardDisplay_GlobalNative.h"
#include "modules/Social/cNativeSocialLoginStatusDisplay.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollRect.h"

namespace LeaderboardWidgets {

namespace {

using engine::GameObject;
using Varnel::VNSocial::cAvatarDisplay;
using Varnel::VNSocial::cLeaderboardDisplay;

// Placed like the rows: centred on the top edge of the rows' parent.
engine::RectTransform& TopRow(GameObject& object) {
    auto& rect = PageKit::Place(object, {0.5f, 1}, {0, 0}, {kRowWidth, kRowHeight});
    return rect;
}

}  // namespace

// Each pointer given to the display is to a component on the row or to one of its children, so the
// display and its parts live in one object tree. The row needs its size beforehand, because the
// children are anchored at fractions of it.
cAvatarDisplay& Row(GameObject& row) {
    auto& avatar = row.AddComponent<cAvatarDisplay>();
    avatar.m_CanvasGroup = &row.AddComponent<engine::CanvasGroup>();
    avatar.m_FriendBackgroundVarient = &PageKit::Panel(row, "FriendBackground", {0.1f, 0.14f, 0.26f, 0.9f});
    GameObject& me = PageKit::Panel(row, "MeBackground", {0.2f, 0.45f, 0.85f, 0.9f});
    // The friend background stays active and this one starts inactive, so a fresh row looks like
    // another player's until the two are switched.
    me.SetActive(false);
    avatar.m_MeBackgroundVarient = &me;

    auto& rank = PageKit::Text(row, "Rank", "", 48);
    PageKit::Place(rank.gameObject(), {0.08f, 0.5f}, {0, 0}, {100, 90});
    avatar.m_Rank = &rank;
    GameObject& picture = GameObject::Create("Avatar", &row.transform());
    PageKit::Place(picture, {0.2f, 0.5f}, {0, 0}, {80, 80});
    avatar.m_Avatar = &picture.AddComponent<engine::RawImage>();
    auto& name = PageKit::Text(row, "Name", "", 40);
    // The first number is a fraction of the row's width: in a row of kRowWidth 740 the name is
    // centred at 0.47 * 740, about 348 units from the left edge.
    PageKit::Place(name.gameObject(), {0.47f, 0.5f}, {0, 0}, {300, 90});
    avatar.m_PlayerName = &name;
    auto& score = PageKit::Text(row, "Score", "", 48);
    PageKit::Place(score.gameObject(), {0.82f, 0.5f}, {0, 0}, {240, 90});
    avatar.m_Score = &score;
    GameObject& noScore = PageKit::Panel(row, "NoScore", {1, 1, 1, 0.25f});
    // The thin bar has the score's anchor, 0.82, so it stands exactly where the number would when
    // there is no score.
    PageKit::Place(noScore, {0.82f, 0.5f}, {0, 0}, {60, 8});
    noScore.SetActive(false);
    avatar.m_NoScoreSetObject = &noScore;
    return avatar;
}

void RegisterRowTemplate() {
    engine::Templates::Register(kRowTemplate, [](GameObject& root) {
        TopRow(root);
        Row(root);
        PageKit::OnUILayer(root);
    });
}

cLeaderboardDisplay& Board(GameObject& holder, const std::vector<Kelvane::SocialPlay::eSocialType>& services,
                           bool friends) {
    // Done for each board, so no caller has to remember it before m_ItemTemplate names the path.
    RegisterRowTemplate();
    GameObject& list = GameObject::Create(friends ? "FriendsLeaderboard" : "GlobalLeaderboard", &holder.transform());
    list.AddComponent<engine::RectTransform>().Stretch();
    list.AddComponent<engine::RectMask>();
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    // The board moves only up and down, and Clamped stops the content at its ends instead of
    // letting it overshoot.
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollMovementType::Clamped;

    GameObject& rows = GameObject::Create("Rows", &list.transform());
    auto& rowsRect = PageKit::Place(rows, {0.5f, 1}, {0, 0}, {kRowWidth, 0});
    // The height starts at 0 as there are no rows yet. With the pivot on the top edge, a greater
    // height extends the content downward and leaves its top in place.
    rowsRect.pivot = {0.5f, 1};
    scroll.content = &rowsRect;

    // Both kinds are handled through the base type, so the fields set below apply to either one.
    cLeaderboardDisplay& board = friends ? list.AddComponent<cLeaderboardDisplay>()
                                         : list.AddComponent<Varnel::VNSocial::cLeaderboardDisplay_GlobalNative>();
    board.m_SocialTypes = services;
    board.m_ItemTemplate = kRowTemplate;
    board.m_AddItemsToObject = &rows;
    board.m_ScrollRect = &scroll;

    // A child of the list and not of the rows, so it covers the view and stays still while the
    // rows scroll.
    GameObject& waiting = PageKit::Panel(list, "Refreshing", {0, 0, 0, 0.5f});
    PageKit::Text(waiting, "Caption", "...", 56).rectTransform().Stretch();
    waiting.SetActive(false);
    board.m_RefreshingDisplay = &waiting;

    if (friends) {
        // This one is a child of the rows, so the invitation scrolls with them like any other row.
        GameObject& incentive = PageKit::Panel(rows, "FacebookLoginIncentive", {0.25f, 0.3f, 0.6f, 0.95f});
        TopRow(incentive);
        cButton& login = PageKit::Button(incentive, "Login", cButton::eButton::FB_LOGIN, "Log In", false);
        PageKit::Place(login.gameObject(), {0.5f, 0.5f}, {0, 0}, {360, 80});
        // The true argument includes inactive objects in the search. If the button has no label,
        // the invitation is still built, only without a caption that follows the login state.
        if (auto* caption = login.gameObject().GetComponentInChildren<engine::Label>(true))
            FacebookLoginCaption(*caption);
        incentive.SetActive(false);
        board.m_FacebookLoginIncentiveDisplay = &incentive;
        // Positions count from 0, so 1 is the place straight after the first row.
        board.m_FacebookLoginIncentivePosition = 1;
    }
    return board;
}

// The status component sits on the label's own object, so the two go away together. Each call adds
// another component, so call it once for a label.
void FacebookLoginCaption(engine::Label& caption) {
    caption.gameObject().AddComponent<Varnel::VNSocial::cFBLoginStatusDisplay>().m_PlainLoginTextComponent = &caption;
}

void NativeLoginCaption(engine::Label& caption) {
    caption.gameObject().AddComponent<Varnel::VNSocial::cNativeSocialLoginStatusDisplay>().m_PlainLoginTextComponent =
        &caption;
}

}  // namespace LeaderboardWidgets
