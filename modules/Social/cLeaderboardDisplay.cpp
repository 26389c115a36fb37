/*
 * Shows a ranked board of social players as a pool of reusable rows inside a scroll view. A
 * refresh is first requested and queued; Update then polls the services of the listed social types
 * and rebuilds the board once none is busy. The rebuild sorts the registry, grows the pool, fills
 * row i with the player at index i, places the login incentives among the rows and lays everything
 * out, in that order, because each step relies on the one before. It can end by starting a scroll
 * to the local player, which Update plays out over the following frames.
 */
#include "modules/Social/cLeaderboardDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/GameServices/GameServices.h"
#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Social/cAvatarDisplay.h"
#include "modules/Social/cFacebookManager.h"
#include "modules/Sync/DB/cVNDatabaseController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Varnel::VNSocial {

namespace {

using Kelvane::SocialPlay::SocialPlay;
using eEqualResult = Kelvane::SocialPlay::AbstractSocialPlayManager::eEqualResult;

constexpr const char* kMainBoard = "Main";

// Skips the call when the object already has the wanted state, so repeated show and hide requests
// cause no extra activation work.
void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

// Without a running manager the board counts as logged out, whatever the SDK says.
bool cLeaderboardDisplay::SocialNetworkLoggedIn() { return Main::FacebookManager && cFacebookManager::IsLoggedIn(); }

void cLeaderboardDisplay::Awake() {
    if (m_SocialTypes.empty())
        engine::Log::Warning("Leaderboard " + gameObject().name() + " must have a list of social types to use", this);
    // Called for its side effect of caching the parent's RectTransform, without which
    // PositionLeaderboardItems does nothing.
    GetItemParent();
    for (std::int32_t i = 0; i < m_InitialPoolSize; ++i) AddNewAvatarItem();
}

engine::GameObject& cLeaderboardDisplay::GetItemParent() {
    engine::GameObject& parent = m_AddItemsToObject ? *m_AddItemsToObject : gameObject();
    if (!m_AddItemsToObjectTransform) m_AddItemsToObjectTransform = parent.GetComponent<engine::RectTransform>();
    return parent;
}

void cLeaderboardDisplay::SetScrollRect() {
    if (!m_ScrollRect) m_ScrollRect = gameObject().GetComponentInChildren<engine::ScrollRect>(true);
}

void cLeaderboardDisplay::SetRectTransform() {
    if (!m_RectTransform) m_RectTransform = gameObject().GetComponent<engine::RectTransform>();
}

void cLeaderboardDisplay::AddNewAvatarItem() {
    if (m_ItemTemplate.empty()) {
        engine::Log::Error("Item Template is null. You must have an avatar item template", this);
        return;
    }
    engine::GameObject* item = engine::Templates::Instantiate(m_ItemTemplate, &GetItemParent().transform());
    if (!item) return;
    item->SetName("leaderboard_item_" + std::to_string(m_LeaderboardItems.size()));
    // Starts the row at scale 1 with no offset, whatever the template was set to; a RectTransform
    // has its own anchored position to clear.
    item->transform().localScale = {1, 1, 1};
    item->transform().localPosition = {};
    if (auto* rect = item->GetComponent<engine::RectTransform>()) rect->anchoredPosition3D = {};
    // Only an object with a cAvatarDisplay joins the pool. GrowPool detects a failed addition by
    // the unchanged pool size.
    if (auto* avatar = item->GetComponent<cAvatarDisplay>()) {
        m_LeaderboardItems.emplace_back(item, avatar);
        avatar->SetVisible(false);
    }
}

// Takes the first pooled row's size for all rows and works out how many fit along the scroll
// direction. A board 500 high with rows of 90 and a spacing of 10 gives 500 / 100 = 5.
// ScrollTarget needs this number to know how much of the list is out of view.
void cLeaderboardDisplay::MeasureItems() {
    SetRectTransform();
    m_ItemWidth = m_ItemHeight = 0;
    if (!m_LeaderboardItems.empty())
        if (auto* rect = m_LeaderboardItems.front().first->GetComponent<engine::RectTransform>()) {
            m_ItemWidth = rect->rect().width;
            m_ItemHeight = rect->rect().height;
        }
    const bool horizontal = m_ScrollType == eLeaderboardScrollType::SCROLL_HORIZONTAL;
    const float step = (horizontal ? m_ItemWidth : m_ItemHeight) + m_ItemSpacing;
    const float length =
        m_RectTransform ? (horizontal ? m_RectTransform->rect().width : m_RectTransform->rect().height) : 0;
    // Guards the division below; with 0 visible rows ScrollTarget treats the whole list as out of
    // view.
    if (step <= 0) {
        m_VisibleItems = 0;
        engine::Log::Warning("Leaderboard " + gameObject().name() + " rows measure 0: no rows fit", this);
        return;
    }
    m_VisibleItems = length / step;
}

void cLeaderboardDisplay::OnEnable() {
    m_RefreshCount = 0;
    SetScrollRect();
    MeasureItems();
    ResetLeaderboardItems();
    ShowRefreshDisplay(true);
    ShowFacebookLoginIncentive(false);
    ShowGameCenterLoginIncentive(false);
    m_BeforeEnable();
    if (m_RefreshOnEnable) RequestRefresh(true);
    // Recorded last, so that Update does not take a login that was already there for a new one and
    // request a second refresh.
    m_FBLoggedIn = SocialNetworkLoggedIn();
}

// Drops a refresh still waiting for its services; the next enable has to request its own.
void cLeaderboardDisplay::OnDisable() {
    m_RefreshCount = 0;
    m_RefreshQueued = false;
}

// Rebuilds one shared member list on each call, so the returned reference shows new contents after
// the next call. Types without a service are left out.
const std::vector<Kelvane::SocialPlay::IService*>& cLeaderboardDisplay::Services() const {
    _services.clear();
    for (const eSocialType type : m_SocialTypes)
        if (auto* service = SocialPlay::Service(type)) _services.push_back(service);
    return _services;
}

// With no services at all this is false, so a queued refresh is not held up.
bool cLeaderboardDisplay::AnyServiceBusy() const {
    const auto& services = Services();
    return std::any_of(services.begin(), services.end(), [](const auto* service) { return service->IsBusy(); });
}

void cLeaderboardDisplay::Update() {
    const bool loggedIn = SocialNetworkLoggedIn();
    // Reacts to the change from logged out to logged in only; a logout requests no refresh. The
    // request is not forced, so it waits for whatever is left of the current interval.
    const bool justLoggedIn = loggedIn && !m_FBLoggedIn;
    m_FBLoggedIn = loggedIn;
    if (justLoggedIn) RequestRefresh(false);

    if (m_RefreshQueued) {
        m_InitalRefreshRequestTimer += engine::Time::deltaTime();
        if (m_InitalRefreshRequestTimer >= m_TimeBetweenInitialRefreshRequests) {
            // Restarted before the services are asked, so a busy service is polled once per
            // interval, not on each frame.
            m_InitalRefreshRequestTimer = 0;
            if (!AnyServiceBusy()) {
                ShowRefreshDisplay(false);
                // Cleared before the rebuild, so a new request made by a handler of m_AfterRefresh
                // stays queued.
                m_RefreshQueued = false;
                RefreshLeaderboard();
            }
        }
    }

    if (m_IsScrolling) {
        m_ScrollTimer = std::min(m_ScrollTimer + engine::Time::deltaTime(), m_ScrollTime);
        // A scroll time of 0 jumps straight to the target instead of dividing by zero.
        const float share = m_ScrollTime > 0 ? engine::Mathf::Clamp01(m_ScrollTimer / m_ScrollTime) : 1.f;
        // Moves from 1, the start of the list, to the target: with a target of 0.5, half the time
        // gives 1 + 0.5 * (0.5 - 1) = 0.75. The horizontal bar counts the other way and gets 0.25.
        const float position = 1 + share * (m_NormalisedScrollPos - 1);
        if (m_ScrollRect) {
            if (m_ScrollType == eLeaderboardScrollType::SCROLL_HORIZONTAL)
                m_ScrollRect->SetHorizontalNormalizedPosition(1 - position);
            else
                m_ScrollRect->SetVerticalNormalizedPosition(position);
        }
        if (m_ScrollTimer >= m_ScrollTime) m_IsScrolling = false;
    }
}

// Hides the rows but keeps them in the pool for the next fill.
void cLeaderboardDisplay::ResetLeaderboardItems() {
    for (auto& [item, avatar] : m_LeaderboardItems) {
        if (!avatar) continue;
        avatar->ResetToDefault();
        avatar->SetVisible(false);
    }
}

// Clears the board and queues a rebuild; nothing is filled in until Update finds the services
// idle.
void cLeaderboardDisplay::RequestRefresh(bool force) {
    ResetLeaderboardItems();
    ShowFacebookLoginIncentive(false);
    ShowGameCenterLoginIncentive(false);
    ShowRefreshDisplay(true);
    // Fills the timer up, so the next Update asks the services at once instead of after a full
    // interval.
    if (force) m_InitalRefreshRequestTimer = m_TimeBetweenInitialRefreshRequests;
    m_RefreshQueued = true;
    if (!m_UpdateFromDatabaseOnRefresh) return;
    const bool listsNetwork = std::find(m_SocialTypes.begin(), m_SocialTypes.end(), eSocialType::SOCIAL_FACEBOOK) !=
                              m_SocialTypes.end();
    // While this sync is busy, the logged-in network service reports busy too, which keeps the
    // queued rebuild waiting for the new scores.
    if (listsNetwork)
        if (auto* sync = Varnel::Sync::cVNDatabaseController::GetInstance()) sync->RefreshDataRequest(false);
    auto& agent = Kelvane::GameServices::GameServices::Agent();
    if (auto* board = agent.GetLeaderboardWithName(m_LeaderboardName)) agent.GetLeaderboardScores(board);
}

// Reorders the registry's own list, which PopulateLeaderboard then reads by index. Only the weekly
// order depends on m_HistoryIndex.
void cLeaderboardDisplay::SortPlayers(Kelvane::SocialPlay::AbstractSocialPlayManager& registry) const {
    if (m_DisplayType == eLeaderboardDisplayType::WEEKLY_SCORES)
        registry.SortListByScore(m_LeaderboardName, m_HistoryIndex, eEqualResult::ME_FIRST);
    else
        registry.SortListByAllTimeHighScore(m_LeaderboardName, eEqualResult::ME_FIRST);
}

void cLeaderboardDisplay::GrowPool(std::int32_t count) {
    // A row that cannot be made (no template) stops the growth instead of looping.
    while (static_cast<std::int32_t>(m_LeaderboardItems.size()) < count) {
        const auto before = m_LeaderboardItems.size();
        AddNewAvatarItem();
        if (m_LeaderboardItems.size() == before) break;
    }
}

void cLeaderboardDisplay::RefreshLeaderboard() {
    auto* registry = SocialPlay::Manager();
    if (!registry) {
        ResetLeaderboardItems();
        return;
    }
    SortPlayers(*registry);
    const std::int32_t count = registry->GetNumberOfSocialPlayersForSocialService(m_SocialTypes);
    GrowPool(count);
    // Done after growing and before filling, so rows left over from a longer earlier list stay
    // hidden.
    ResetLeaderboardItems();
    PopulateLeaderboard(count);
    // The incentive rows take their places among the rows before the rows are placed.
    ShowFacebookLoginIncentive(true);
    ShowGameCenterLoginIncentive(true);
    // Reads the sibling order, so it has to follow the incentive calls that change it.
    PositionLeaderboardItems();
    AfterRefresh();
    // A local player who is not listed has position -1, for which ScrollTarget returns the start
    // of the list.
    if (m_ScrollToMyPosition) ScrollToPosition(count, m_MyPosition);
}

void cLeaderboardDisplay::PopulateLeaderboard(std::int32_t numDisplayItemsNeeded) {
    auto* registry = SocialPlay::Manager();
    m_NumActiveItems = 0;
    m_MyPosition = -1;
    if (!registry || m_SocialTypes.empty()) return;
    std::int32_t i = 0;
    for (auto& [item, avatar] : m_LeaderboardItems) {
        // Advances for skipped rows as well, so a row's number keeps matching the registry's index
        // and the rank shown is index + 1.
        const std::int32_t index = i++;
        if (index >= numDisplayItemsNeeded || !avatar) continue;
        auto* player = registry->GetPlayerAtIndexForSocialService(m_SocialTypes, index);
        if (!player) continue;
        // The first listed type is the fallback; the first later one the player is connected to
        // replaces it, SOCIAL_SELF excepted. With SOCIAL_SELF, SOCIAL_FACEBOOK, SOCIAL_NATIVE
        // listed, a player connected to both networks is shown as SOCIAL_FACEBOOK, one connected
        // to neither as SOCIAL_SELF.
        eSocialType type = m_SocialTypes.front();
        for (std::size_t t = 1; t < m_SocialTypes.size(); ++t)
            if (m_SocialTypes[t] != eSocialType::SOCIAL_SELF && player->IsConnectedToSocialService(m_SocialTypes[t])) {
                type = m_SocialTypes[t];
                break;
            }
        avatar->SetVisible(true);
        avatar->ChangeSocialPlayer(player, type, index + 1, m_DisplayType, m_LeaderboardName, m_HistoryIndex);
        ++m_NumActiveItems;
        if (player == registry->Me()) {
            m_MyPosition = index;
            m_MyScore = player->GetHighscore(kMainBoard);
        }
    }
}

void cLeaderboardDisplay::PositionLeaderboardItems() {
    engine::RectTransform* parent = m_AddItemsToObjectTransform.get();
    if (!parent) return;
    const bool horizontal = m_ScrollType == eLeaderboardScrollType::SCROLL_HORIZONTAL;
    const auto active = static_cast<float>(m_NumActiveItems);
    // Here only the parent's length is set and the rows are left to the layout: 8 rows of 90 with
    // a spacing of 10 make 800.
    if (m_UseAutoLayout) {
        if (horizontal)
            parent->sizeDelta.x = (m_ItemWidth + m_ItemSpacing) * active;
        else
            parent->sizeDelta.y = (m_ItemHeight + m_ItemSpacing) * active;
        return;
    }
    engine::Transform& holder = parent->gameObject().transform();
    if (horizontal) {
        parent->sizeDelta.x = m_FirstItemPos + m_ItemWidth * active;
        // k is the sibling index, so the order of the children, incentive rows included, decides
        // where each one lands.
        for (int k = 0; k < holder.childCount(); ++k) {
            engine::GameObject& child = holder.GetChild(k).gameObject();
            if (auto* rect = child.GetComponent<engine::RectTransform>())
                rect->anchoredPosition3D = {static_cast<float>(k) * m_ItemWidth, 0, 0};
            child.transform().localScale = {1, 1, 1};
        }
        return;
    }
    // m_FirstItemPos counts as a margin at both ends: 8 rows of 100 with a value of 10 make 820.
    parent->sizeDelta.y = m_ItemHeight * active + 2 * m_FirstItemPos;
    for (int k = 0; k < holder.childCount(); ++k) {
        engine::GameObject& child = holder.GetChild(k).gameObject();
        if (auto* rect = child.GetComponent<engine::RectTransform>()) {
            // Rows whose anchors meet in one point (span 0) are shifted by half a row, fully
            // stretched ones (span 1) not at all. With m_FirstItemPos 10, height 100 and span 0,
            // child 0 lies at 10 - 50 = -40 and child 2 at -240, as y falls down the list.
            const float span = std::fabs(rect->anchorMax.y - rect->anchorMin.y);
            const float y =
                m_FirstItemPos - 0.5f * m_ItemHeight * (1 - span) - static_cast<float>(k) * m_ItemHeight;
            engine::Log::Info("POS " + std::to_string(y), this);
            rect->anchoredPosition3D = {0, y, 0};
        }
        child.transform().localScale = {1, 1, 1};
    }
}

// Gives the scroll position, 1 for the start and 0 for the end, that brings a row to the leading
// edge. With 20 rows, 5 visible and position 6, 15 are hidden and the result is 1 - 6 / 15 = 0.6.
// Position 18 would give -0.2 and is clamped to 0. A list that fits entirely stays at 1.
float cLeaderboardDisplay::ScrollTarget(std::int32_t count, std::int32_t position, float visible) {
    const float hidden = static_cast<float>(count) - visible;
    if (position <= 0 || hidden <= 0) return 1;
    return engine::Mathf::Clamp01(1 - static_cast<float>(position) / hidden);
}

// Only sets the target and restarts the timer; Update does the moving, from the start of the list
// rather than from the current position.
void cLeaderboardDisplay::ScrollToPosition(std::int32_t numDisplayItemsNeeded, std::int32_t leaderboardItemPosition) {
    m_NormalisedScrollPos = ScrollTarget(numDisplayItemsNeeded, leaderboardItemPosition, m_VisibleItems);
    m_ScrollTimer = 0;
    m_IsScrolling = true;
}

void cLeaderboardDisplay::ShowRefreshDisplay(bool show) {
    if (!m_RefreshingDisplay) return;
    // When a login incentive is assigned, the refresh display is shown only to a logged-in player;
    // a request to hide it is not affected.
    if (show && m_FacebookLoginIncentiveDisplay) show = SocialNetworkLoggedIn();
    SetActive(m_RefreshingDisplay.get(), show);
}

void cLeaderboardDisplay::ShowIncentive(engine::GameObject* row, std::int32_t position, eSocialType type, bool show) {
    if (!row) return;
    if (!show) {
        SetActive(row, false);
        return;
    }
    // Leaves the row as it is for a connected service, relying on RequestRefresh having hidden it
    // beforehand. Without a registry the incentive is shown.
    if (const auto* registry = SocialPlay::Manager(); registry && registry->IsConnectedToSocialService(type)) return;
    SetActive(row, true);
    engine::Transform& self = row->transform();
    if (position <= 0) {
        self.SetAsFirstSibling();
        return;
    }
    // Moved to the end first, so that its own old place does not shift the indices counted below.
    // It also stays there when fewer than `position` children are showing.
    self.SetAsLastSibling();
    engine::Transform* holder = self.parent();
    if (!holder) return;
    std::int32_t shown = 0;
    for (int k = 0; k < holder->childCount(); ++k) {
        engine::Transform& child = holder->GetChild(k);
        if (&child == &self || !child.gameObject().activeSelf()) continue;
        // Hidden children take up an index but are not counted. With children shown, hidden, shown
        // and a position of 2, the second shown child has k = 2 and the row goes to index 3, right
        // behind it.
        if (++shown == position) {
            self.SetSiblingIndex(k + 1);
            return;
        }
    }
}

void cLeaderboardDisplay::ShowFacebookLoginIncentive(bool show) {
    ShowIncentive(m_FacebookLoginIncentiveDisplay.get(), m_FacebookLoginIncentivePosition, eSocialType::SOCIAL_FACEBOOK,
                  show);
}

// RefreshLeaderboard calls this after the other incentive, so its position counts that row too
// when it is showing.
void cLeaderboardDisplay::ShowGameCenterLoginIncentive(bool show) {
    ShowIncentive(m_GameCenterLoginIncentiveDisplay.get(), m_GameCenterLoginIncentivePosition,
                  eSocialType::SOCIAL_NATIVE, show);
}

void cLeaderboardDisplay::AfterRefresh() {
    // Raised for the first rebuild after an enable only; OnEnable and OnDisable set the count back
    // to 0.
    if (++m_RefreshCount == 1) m_AfterRefresh();
}

// Counts the children really showing, incentive rows included, whereas m_NumActiveItems counts
// only rows filled with a player.
std::int32_t cLeaderboardDisplay::GetNumberOfActiveChildren() const {
    const engine::GameObject& parent = m_AddItemsToObject ? *m_AddItemsToObject : gameObject();
    std::int32_t count = 0;
    for (const engine::Transform* child : parent.transform().children())
        if (child->gameObject().activeSelf()) ++count;
    return count;
}

}  // namespace Varnel::VNSocial
