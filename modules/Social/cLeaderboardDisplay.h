// A scrolling leaderboard: pooled rows filled from the social-player registry for a set of identity
// services, a waiting indicator while those services are busy, rows inviting a login, and a glide
// to the local player's own row once the list is filled.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/SocialPlay/SocialTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine
namespace Kelvane::SocialPlay {
class AbstractSocialPlayManager;
class IService;
}

namespace Varnel::VNSocial {

class cAvatarDisplay;

class cLeaderboardDisplay : public engine::Component {
public:
    using eSocialType = Kelvane::SocialPlay::eSocialType;
    enum class eLeaderboardDisplayType : std::int32_t { ALL_TIME_HIGHSCORES = 0, WEEKLY_SCORES = 1 };
    enum class eLeaderboardScrollType : std::int32_t { SCROLL_VERTICAL = 0, SCROLL_HORIZONTAL = 1 };

    // The identity services of the list last asked for them.
    static inline std::vector<Kelvane::SocialPlay::IService*> _services;

    eLeaderboardScrollType m_ScrollType = eLeaderboardScrollType::SCROLL_VERTICAL;
    bool m_RefreshOnEnable = true;
    bool m_UpdateFromDatabaseOnRefresh = true;
    // The row pool in creation order.
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<cAvatarDisplay>>> m_LeaderboardItems;
    // The rows' parent; the list itself when none.
    engine::Ref<engine::GameObject> m_AddItemsToObject;
    engine::Ref<engine::RectTransform> m_AddItemsToObjectTransform;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    // Gap between rows along the scroll axis.
    float m_ItemSpacing = 0;
    // Template path of one row.
    std::string m_ItemTemplate;
    // The parent is only sized; something else places the rows.
    bool m_UseAutoLayout = false;
    float m_ItemHeight = 0;
    float m_ItemWidth = 0;
    float m_VisibleItems = 0;
    float m_FirstItemPos = 0;
    std::int32_t m_InitialPoolSize = 20;
    eLeaderboardDisplayType m_DisplayType = eLeaderboardDisplayType::ALL_TIME_HIGHSCORES;
    std::string m_LeaderboardName = "Main";
    std::int32_t m_HistoryIndex = 0;
    std::vector<eSocialType> m_SocialTypes;
    std::int32_t m_NumActiveItems = 0;
    bool m_ScrollToMyPosition = true;
    float m_ScrollTime = 1;
    float m_ScrollTimer = 0;
    bool m_IsScrolling = false;
    // Scroll target, 1 = the first row at the top (the left end for a horizontal list).
    float m_NormalisedScrollPos = 1;
    engine::Ref<engine::GameObject> m_RefreshingDisplay;
    bool m_RefreshQueued = false;
    float m_TimeBetweenInitialRefreshRequests = 1.5f;
    float m_InitalRefreshRequestTimer = 0;
    engine::Ref<engine::GameObject> m_FacebookLoginIncentiveDisplay;
    // After that many shown rows; 0 = first.
    std::int32_t m_FacebookLoginIncentivePosition = 1;
    engine::Ref<engine::GameObject> m_GameCenterLoginIncentiveDisplay;
    std::int32_t m_GameCenterLoginIncentivePosition = 1;
    std::int32_t m_RefreshCount = 0;
    bool m_FBLoggedIn = false;
    engine::Event<> m_BeforeEnable;
    engine::Event<> m_AfterRefresh;
    std::int32_t m_MyPosition = -1;
    std::int32_t m_MyScore = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Empties the rows, shows the waiting indicator and queues a refresh for when the services are
    // idle (`force`: the first attempt on the next frame); also asks the services for new data.
    virtual void RequestRefresh(bool force);
    virtual void RefreshLeaderboard();
    virtual void PopulateLeaderboard(std::int32_t numDisplayItemsNeeded);
    virtual void PositionLeaderboardItems();
    virtual void ScrollToPosition(std::int32_t numDisplayItemsNeeded, std::int32_t leaderboardItemPosition);
    void ScrollToMyPosition(std::int32_t numDisplayItemsNeeded) { ScrollToPosition(numDisplayItemsNeeded, m_MyPosition); }

    void AddNewAvatarItem();
    void ResetLeaderboardItems();
    void ShowRefreshDisplay(bool show);
    void ShowFacebookLoginIncentive(bool show);
    void ShowGameCenterLoginIncentive(bool show);
    void AfterRefresh();
    engine::GameObject& GetItemParent();
    void SetScrollRect();
    void SetRectTransform();
    std::int32_t GetNumberOfActiveChildren() const;
    void SetHistoryIndex(std::int32_t index) { m_HistoryIndex = index; }
    bool IsScrollBox() const { return true; }
    const std::vector<eSocialType>& GetSocialTypes() const { return m_SocialTypes; }
    // The registered services of `m_SocialTypes`, in list order.
    const std::vector<Kelvane::SocialPlay::IService*>& Services() const;

    // Scroll target for the player's row at `position` of `count` rows with `visible` rows showing:
    // 1 (the top) when every row fits or the row is the first, else clamp01(1 - position / (count - visible)).
    static float ScrollTarget(std::int32_t count, std::int32_t position, float visible);

protected:
    static bool SocialNetworkLoggedIn();
    // Sorts the registry's players for this list: by the weekly score of the history slot or by the
    // all-time best, the local player first among equals.
    void SortPlayers(Kelvane::SocialPlay::AbstractSocialPlayManager& registry) const;
    // Adds rows to the pool until it holds `count`.
    void GrowPool(std::int32_t count);
    // Reads the rows' and the list's sizes into the visible row count.
    void MeasureItems();
    bool AnyServiceBusy() const;
    // Shows the row after `position` shown rows, unless the local player is already on `type`.
    void ShowIncentive(engine::GameObject* row, std::int32_t position, eSocialType type, bool show);
};

}  // namespace Varnel::VNSocial
