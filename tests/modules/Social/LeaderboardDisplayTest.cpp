// The leaderboard widgets over a real social-player registry: the friends' list (pool growth, order
// and ties, weekly and all-time scores, the login invitation row, waiting on busy services, the
// scroll target, a refresh after each new login), the game service's board requests, the global
// board, and one row's name and score.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/GameServices/GameServices.h"
#include "framework/GameServices/NoGameServicesAgent.h"
#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/SocialPlay/IService.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Social/cAvatarDisplay.h"
#include "modules/Social/cFacebookManager.h"
#include "modules/Social/cLeaderboardDisplay.h"
#include "modules/Social/cLeaderboardDisplay_GlobalNative.h"
#include "modules/Sync/DB/cVNDatabaseController.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/social/SocialSdk.h"
#include "tests/framework/SocialPlay/QuietService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Kelvane::SocialPlay;
using Varnel::VNSocial::cAvatarDisplay;
using Varnel::VNSocial::cLeaderboardDisplay;
using Varnel::VNSocial::cLeaderboardDisplay_GlobalNative;
using eDisplay = cLeaderboardDisplay::eLeaderboardDisplayType;
using engine::GameObject;

constexpr eSocialType SELF = eSocialType::SOCIAL_SELF;
constexpr eSocialType FB = eSocialType::SOCIAL_FACEBOOK;
constexpr eSocialType GS = eSocialType::SOCIAL_NATIVE;
// RegisterRow registers the row under this key and Make gives the same key to the board, so the
// two must agree.
constexpr const char* kRow = "Test/Row";
// Exact in binary, so 12 frames make the 1.5 s between attempts.
constexpr float kStep = 0.125f;

// The RectTransform is added here because the tests read sizes and anchored positions from objects
// made this way.
GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& child = GameObject::Create(name, &parent.transform());
    child.AddComponent<engine::RectTransform>();
    return child;
}

engine::Label& Text(GameObject& parent, const std::string& name) {
    return Child(parent, name).AddComponent<engine::Label>();
}

// A row of `height` with every part the row can have.
void RegisterRow(float height) {
    // The builder runs later, whenever a list creates a row, so it captures the height by value.
    // Both anchors sit at the top centre of the parent, so row positions count downwards from the
    // top as negative numbers.
    engine::Templates::Register(kRow, [height](GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.5f, 1};
        rect.sizeDelta = {500, height};
        auto& row = root.AddComponent<cAvatarDisplay>();
        row.m_MeBackgroundVarient = &Child(root, "Me");
        row.m_FriendBackgroundVarient = &Child(root, "Friend");
        row.m_NoScoreSetObject = &Child(root, "NoScore");
        row.m_Rank = &Text(root, "Rank");
        row.m_PlayerName = &Text(root, "Name");
        row.m_Score = &Text(root, "Score");
    });
}

struct Boards : ::testing::Test {
    engine::World world;
    AbstractSocialPlayManager* registry = nullptr;
    testing_support::QuietService network{"Busy"};

    Boards() {
        // Components made inside a creation group wake when it ends, so the modes are already in
        // place when the registry wakes.
        world.BeginCreationGroup();
        registry = &GameObject::Create("SocialPlay").AddComponent<AbstractSocialPlayManager>();
        registry->m_LeaderboardModes = {{"Main"}, {"Other"}, {"Weekly", true, 3, -1}};
        world.EndCreationGroup();
        // The service table holds a plain pointer to a member of this fixture. The destructor body
        // clears it before the members are destroyed, and network goes before world, so nothing
        // torn down with the world can reach a dead service.
        SocialPlay::SetService(FB, &network);
    }
    ~Boards() override { SocialPlay::SetService(FB, nullptr); }

    // The names derive from the id, so the friend "11" shows as "F11" by first name. The score
    // goes to the Main board alone.
    SocialPlayer& Friend(const std::string& id, std::int32_t best) {
        SocialPlayer& player = registry->AddPlayer();
        player.AddSocialAccount(FB, id, "F" + id, "L" + id);
        player.SetHighscore(best, "Main", 0, -1);
        return player;
    }
    void MyBest(std::int32_t best) { registry->UpdateMyScore(best, "Main", 0, 0); }

    // A list `height` tall of rows `rowHeight` tall, woken and enabled; `shape` sets it up first.
    template <typename Board = cLeaderboardDisplay>
    Board& Make(std::vector<eSocialType> services, float height = 300, float rowHeight = 100,
                const std::function<void(std::type_identity_t<Board>&, GameObject&)>& shape = {}) {
        // Registered again for every board, because the row height can differ between calls while
        // the key stays the same.
        RegisterRow(rowHeight);
        world.BeginCreationGroup();
        GameObject& list = GameObject::Create("Board");
        list.AddComponent<engine::RectTransform>().sizeDelta = {500, height};
        GameObject& rows = Child(list, "Rows");
        auto& board = list.AddComponent<Board>();
        board.m_SocialTypes = std::move(services);
        board.m_ItemTemplate = kRow;
        board.m_AddItemsToObject = &rows;
        board.m_RefreshingDisplay = &Child(list, "Refreshing");
        // Runs after the common setup, so it can override any of it, and before the group ends, so
        // the board wakes with the final values.
        if (shape) shape(board, rows);
        world.EndCreationGroup();
        return board;
    }
    void Frames(int n) { world.Run(n, kStep); }

    // The shown rows in sibling order: rank, name and score texts.
    static std::vector<std::string> Shown(const cLeaderboardDisplay& board) {
        std::vector<std::string> out;
        for (const engine::Transform* child : board.m_AddItemsToObject->transform().children()) {
            // Hidden pool rows are skipped. A child without a row component, such as the login
            // invitation, is listed by its object name, which lets one list of strings show where
            // it stands.
            if (!child->gameObject().activeSelf()) continue;
            const auto* row = child->gameObject().GetComponent<cAvatarDisplay>();
            out.push_back(row ? row->m_Rank->text() + " " + row->m_PlayerName->text() + " " + row->m_Score->text()
                              : child->gameObject().name());
        }
        return out;
    }
};

// The target is 1 - position / (count - visible), held between 0 and 1, with a position counted
// from 0. For 10 rows with 4 visible, position 3 gives 1 - 3/6 = 0.5, while position 9 gives 1 -
// 9/6, which is clamped to 0. When count is not above visible the divisor would be zero or
// negative, so the answer is 1, the top.
TEST(LeaderboardScrollTarget, TheTopWhileEveryRowFitsElseTheRowsShareOfTheHiddenLength) {
    struct Case {
        std::int32_t count, position;
        float visible, target;
    };
    const Case cases[] = {
        {10, 0, 4, 1},    // the first row
        {10, -1, 4, 1},   // the player is not listed
        {4, 3, 4, 1},     // exactly the visible rows
        {3, 2, 4, 1},     // fewer rows than fit
        {0, 0, 4, 1},     // an empty list
        {10, 3, 4, 0.5f}, // half way down
        {10, 6, 4, 0},    // the last screenful
        {10, 9, 4, 0},    // the last row: clamped, never below 0
        {10, 5, 0, 0.5f}, // a list that shows no rows
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(cLeaderboardDisplay::ScrollTarget(c.count, c.position, c.visible), c.target)
            << c.count << " rows, at " << c.position << ", " << c.visible << " visible";
}

TEST_F(Boards, TwentyFivePlayersGrowThePoolAndAreRankedWithTheLocalPlayerFirstAmongEquals) {
    MyBest(1200);
    // Scores run from 2400 for friend 0 down to 100 for friend 23, so friend 12 ties with the
    // local player at 1200.
    for (int i = 0; i < 24; ++i) Friend(std::to_string(i), 100 * (24 - i));
    auto& board = Make({SELF, FB});
    // Waking fills the pool with 20 rows. The first frame's refresh needs 25 and adds the missing
    // five.
    ASSERT_EQ(board.m_LeaderboardItems.size(), 20u);
    Frames(1);

    ASSERT_EQ(board.m_LeaderboardItems.size(), 25u);
    EXPECT_EQ(board.m_NumActiveItems, 25);
    const auto shown = Shown(board);
    ASSERT_EQ(shown.size(), 25u);
    // Each row's text starts with its rank, so what stands before the first space is compared with
    // 1 to 25.
    for (int rank = 1; rank <= 25; ++rank) EXPECT_EQ(shown[rank - 1].substr(0, shown[rank - 1].find(' ')), std::to_string(rank));
    // 2400 down to 1300 take ranks 1-12; the tie at 1200 puts the local player first.
    EXPECT_EQ(shown[11], "12 F11 1,300");
    EXPECT_EQ(shown[12], "13 Me 1,200");
    EXPECT_EQ(shown[13], "14 F12 1,200");
    // The position is counted from 0 and the rank from 1, so rank 13 is position 12.
    EXPECT_EQ(board.m_MyPosition, 12);
    EXPECT_EQ(board.m_MyScore, 1200);

    const auto& me = *board.m_LeaderboardItems[12].second;
    EXPECT_EQ(me.m_SocialPlayer, registry->Me());
    EXPECT_TRUE(me.m_MeBackgroundVarient->activeSelf());
    EXPECT_FALSE(me.m_FriendBackgroundVarient->activeSelf());
    const auto& other = *board.m_LeaderboardItems[13].second;
    EXPECT_FALSE(other.m_MeBackgroundVarient->activeSelf());
    EXPECT_TRUE(other.m_FriendBackgroundVarient->activeSelf());
    EXPECT_EQ(other.m_SocialType, FB);
    EXPECT_EQ(me.m_SocialType, SELF) << "the local player is not on the network";
    // Three rows fit: the 13th row of 25 is 12 of 22 hidden rows down.
    EXPECT_FLOAT_EQ(board.m_VisibleItems, 3);
    EXPECT_FLOAT_EQ(board.m_NormalisedScrollPos, 1 - 12.f / 22);
}

TEST_F(Boards, RowsAreStackedDownFromTheTopAndTheParentSizedForTheShownRows) {
    Friend("a", 50);
    auto& board = Make({SELF, FB}, 300, 100, [](cLeaderboardDisplay& b, GameObject&) {
        // Three pooled rows for two players, the friend and the local one, leave one row hidden.
        b.m_InitialPoolSize = 3;
        b.m_FirstItemPos = 10;
    });
    Frames(1);
    // Only the two shown rows count towards the height: 200 for the rows plus the first-item
    // offset of 10 twice, 220 in all. The third row still gets its place in the loop below, at 10
    // - 50 - 200 = -240, where 50 is half a row.
    EXPECT_FLOAT_EQ(board.m_AddItemsToObjectTransform->sizeDelta.y, 2 * 100 + 2 * 10);
    const auto& children = board.m_AddItemsToObject->transform().children();
    ASSERT_EQ(children.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(children[k]->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y,
                        10 - 50 - 100.f * k)
            << "row " << k << ", hidden ones included";
}

TEST_F(Boards, TheListGlidesToThePlayersRowVerticallyFromTheTopAndHorizontallyFromTheLeft) {
    for (int i = 0; i < 9; ++i) Friend(std::to_string(i), 900 - 100 * i);
    // 650 falls between 700 and 600, which makes the local player's position 3 counted from 0.
    MyBest(650);  // the fourth of ten rows
    using eScroll = cLeaderboardDisplay::eLeaderboardScrollType;
    // Vertically 3 of 10 rows fit, so the end is 1 - 3/7, measured down from 1 at the top.
    // Horizontally a row is as wide as the list, so one fits and the end is 3/9, measured up from
    // 0 at the left. Half is the point midway between start and end.
    struct Case {
        eScroll type;
        float visible, half, end;
    };
    const Case cases[] = {
        {eScroll::SCROLL_VERTICAL, 3, 1 - 0.5f * 3 / 7, 1 - 3.f / 7},
        {eScroll::SCROLL_HORIZONTAL, 1, 0.5f * 3 / 9, 3.f / 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto& board = Make({SELF, FB}, 300, 100, [&c](cLeaderboardDisplay& b, GameObject& rows) {
            b.m_ScrollType = c.type;
            auto& scroll = b.gameObject().AddComponent<engine::ScrollRect>();
            scroll.content = rows.GetComponent<engine::RectTransform>();
            // With inertia off, the positions read below come from the list's own glide and not
            // from leftover scroll speed.
            scroll.inertia = false;
            b.m_ScrollTime = 1;
        });
        const auto position = [&board, &c] {
            const auto at = board.m_ScrollRect->normalizedPosition();
            return c.type == eScroll::SCROLL_VERTICAL ? at.y : at.x;
        };
        // A glide of one second takes eight frames. The first frame both refreshes the list and
        // moves it one eighth, so three more reach the middle and another four the end.
        Frames(1);
        EXPECT_FLOAT_EQ(board.m_VisibleItems, c.visible);
        ASSERT_TRUE(board.m_IsScrolling);  // and an eighth of a second in
        Frames(3);
        EXPECT_NEAR(position(), c.half, 1e-3);
        Frames(4);
        EXPECT_NEAR(position(), c.end, 1e-3);
        EXPECT_FALSE(board.m_IsScrolling);
        // Both cases share one world, so the finished board is switched off before the next one is
        // built.
        board.gameObject().SetActive(false);
    }
}

TEST_F(Boards, WeeklyListsShowTheChosenSlotAndAllTimeListsTheBest) {
    // The bests of 10 and 20 belong to Main and must not show up here. On Weekly each player's
    // best differs from every slot score, so a list that reads the wrong source gives different
    // numbers.
    SocialPlayer& a = Friend("a", 10);
    a.SetScoreFromExternalSource(700, "Weekly", 1, 0, -1, false, false);
    a.SetHighscore(900, "Weekly", 0, -1);
    SocialPlayer& b = Friend("b", 20);
    b.SetScoreFromExternalSource(300, "Weekly", 1, 0, -1, false, false);
    b.SetScoreFromExternalSource(800, "Weekly", 2, 0, -1, false, false);
    b.SetHighscore(1000, "Weekly", 0, -1);
    // The order turns with the slot: 700 beats 300 in slot 1, while in slot 2 friend a has no
    // score, shows 0 and falls behind 800. The all-time list ignores the slot and ranks by the
    // bests.
    struct Case {
        eDisplay type;
        std::int32_t slot;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {eDisplay::WEEKLY_SCORES, 1, {"1 Fa 700", "2 Fb 300"}},
        {eDisplay::WEEKLY_SCORES, 2, {"1 Fb 800", "2 Fa 0"}},
        {eDisplay::ALL_TIME_HIGHSCORES, 1, {"1 Fb 1,000", "2 Fa 900"}},
    };
    for (const Case& c : cases) {
        auto& board = Make({FB}, 300, 100, [&c](cLeaderboardDisplay& d, GameObject&) {
            d.m_DisplayType = c.type;
            d.m_LeaderboardName = "Weekly";
            d.SetHistoryIndex(c.slot);
        });
        Frames(1);
        EXPECT_EQ(Shown(board), c.rows) << static_cast<int>(c.type) << "/" << c.slot;
        // The space matters: "2 Fa 0" ends with " 0", but "2 Fa 900" does not, so only a score of
        // exactly zero expects the no-score mark.
        const bool zero = c.rows.back().ends_with(" 0");
        EXPECT_EQ(board.m_LeaderboardItems[1].second->m_NoScoreSetObject->activeSelf(), zero);
        board.gameObject().SetActive(false);
    }
}

TEST_F(Boards, TheLoginInvitationFollowsTheFirstRowOnlyWhileTheLocalPlayerIsNotOnTheNetwork) {
    Friend("a", 500);
    MyBest(100);
    const auto invite = [](cLeaderboardDisplay& board, GameObject& rows) {
        GameObject& row = Child(rows, "Invite");
        // The row starts hidden, so seeing it in the list proves that the board itself switched it
        // on.
        row.SetActive(false);
        board.m_FacebookLoginIncentiveDisplay = &row;
    };
    auto& board = Make<cLeaderboardDisplay>({SELF, FB}, 300, 100, invite);
    Frames(1);
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"1 Fa 500", "Invite", "2 Me 100"}));

    // RefreshLeaderboard rebuilds the list within the call, so no frame is needed before reading
    // it. Place 0 puts the invitation above the first row, and 5 is past the two player rows, so
    // it goes last.
    board.m_FacebookLoginIncentivePosition = 0;
    board.RefreshLeaderboard();
    EXPECT_EQ(Shown(board).front(), "Invite");
    board.m_FacebookLoginIncentivePosition = 5;
    board.RefreshLeaderboard();
    EXPECT_EQ(Shown(board).back(), "Invite") << "fewer rows than its place: last";

    // Once the local player has an account on the network the invitation has no purpose and
    // disappears. Their row still reads "Me", not the account's first name "My".
    registry->Me()->AddSocialAccount(FB, "me", "My", "Self");
    // Unlike RefreshLeaderboard, this only asks for a refresh, which the next frame carries out.
    board.RequestRefresh(true);
    Frames(1);
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"1 Fa 500", "2 Me 100"}));
}

TEST_F(Boards, ABusyServiceKeepsTheWaitingIndicatorAndTheListIsRetriedEveryOneAndAHalfSeconds) {
    Friend("a", 500);
    network.busy = true;
    auto& board = Make({SELF, FB});
    Frames(1);
    EXPECT_TRUE(board.m_RefreshingDisplay->activeSelf());
    EXPECT_TRUE(board.m_RefreshQueued);
    EXPECT_TRUE(Shown(board).empty());
    // The service becoming free does not start a refresh by itself; the list finds out at its next
    // timed attempt. Twelve frames of an eighth of a second make up the wait, so eleven still show
    // nothing.
    network.busy = false;
    Frames(11);  // the next attempt is not due yet
    EXPECT_TRUE(Shown(board).empty());
    Frames(1);
    EXPECT_FALSE(board.m_RefreshingDisplay->activeSelf());
    EXPECT_FALSE(board.m_RefreshQueued);
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"1 Fa 500", "2 Me 0"}));
}

TEST_F(Boards, ALoginWhileShownRefreshesTheListEvenAfterALogOutInTheSameView) {
    testing_support::TempDir data;
    // The data path is set before the manager is created, so whatever it stores goes to the
    // temporary folder.
    engine::Files::SetPersistentDataPath(data.path());
    const social::AccessToken account{"1001", "token", {"public_profile"}};
    social::Sdk::Configure(account, false, social::Sdk::LoginAnswer::Accept);
    GameObject::Create("FacebookManager").AddComponent<cFacebookManager>();
    auto& board = Make({SELF, FB});
    Frames(1);
    ASSERT_FALSE(board.m_RefreshQueued);
    // The second round is the point of the test: if a log-out did not reset the list's own login
    // flag, the next login would look like no change and cause no refresh.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The true makes the network report a logged-in account without going through a login
        // call, so the list has to notice it on its own.
        social::Sdk::Configure(account, true, social::Sdk::LoginAnswer::Accept);
        Frames(1);
        EXPECT_TRUE(board.m_FBLoggedIn);
        EXPECT_TRUE(board.m_RefreshQueued) << "a login refreshes the list";
        // A second and a half, enough for the queued refresh to come due and finish.
        Frames(12);
        EXPECT_FALSE(board.m_RefreshQueued);
        social::Sdk::LogOut();
        Frames(1);
        EXPECT_FALSE(board.m_FBLoggedIn);
        EXPECT_FALSE(board.m_RefreshQueued) << "a log-out does not";
    }
}

TEST_F(Boards, ARefreshAsksTheCloudSyncOnlyForListsOfTheSocialNetwork) {
    GameObject::Create("Sync").AddComponent<Varnel::Sync::cVNDatabaseController>();
    auto* sync = Varnel::Sync::cVNDatabaseController::GetInstance();
    ASSERT_NE(sync, nullptr);
    // A logged-in sync due for a refresh: a friends' read asked for starts one and restarts the timer.
    sync->m_IsLoggedIn = true;
    const auto due = static_cast<float>(sync->m_TimeBetweenRefreshes);
    // No frame runs in this test, so the timer moves only when a request restarts it. That is why
    // the floats can be compared exactly.
    sync->m_Timer = due;
    Make({SELF, GS});
    EXPECT_EQ(sync->m_Timer, due) << "a list without the social network does not ask";
    // The request goes out while Make builds the board, before any frame.
    auto& friends = Make({SELF, FB});
    EXPECT_EQ(sync->m_Timer, 0.0f);
    EXPECT_EQ(sync->State(), Varnel::Sync::cVNDatabaseController::eState::STATE_GET_FRIENDS_DATA);
    sync->m_Timer = due;
    // With this switch off even a list of the social network leaves the sync alone, though a
    // refresh is asked for.
    friends.m_UpdateFromDatabaseOnRefresh = false;
    friends.RequestRefresh(true);
    EXPECT_EQ(sync->m_Timer, due);
    sync->m_IsLoggedIn = false;
}

TEST_F(Boards, RowsMeasuringNothingFitNoRowsAndSayWhy) {
    // The capture has to exist before Make, because the message is logged while the board wakes.
    testing_support::LogCapture log;
    auto& board = Make({SELF}, 300, 0);
    // A row height of 0 would be a division by zero when the visible rows are counted, so the
    // count is 0 instead. The single row is then at position 0, which keeps the scroll at the top.
    EXPECT_FLOAT_EQ(board.m_VisibleItems, 0);
    EXPECT_TRUE(log.Contains("Leaderboard Board rows measure 0"));
    Frames(1);
    EXPECT_FLOAT_EQ(board.m_NormalisedScrollPos, 1);
}

TEST_F(Boards, AListWithoutServicesOrTemplateSaysSo) {
    testing_support::LogCapture log;
    RegisterRow(100);
    world.BeginCreationGroup();
    auto& board = GameObject::Create("Bare").AddComponent<cLeaderboardDisplay>();
    // Waking happens here, and with it the checks of the setup. Without a template no pool is
    // built.
    world.EndCreationGroup();
    EXPECT_TRUE(log.Contains("Leaderboard Bare must have a list of social types to use"));
    EXPECT_TRUE(log.Contains("Item Template is null. You must have an avatar item template"));
    EXPECT_TRUE(board.m_LeaderboardItems.empty());
    // A frame must also pass without trouble on a board that has neither rows nor services.
    Frames(1);
}

TEST_F(Boards, TheGlobalBoardWithNobodyListedShowsTheLocalPlayerAloneWithTheirBest) {
    MyBest(4321);
    auto& board = Make<cLeaderboardDisplay_GlobalNative>({SELF, GS});
    Frames(1);
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"1 Me 4,321"}));
    EXPECT_EQ(board.m_LeaderboardItems[0].second->m_SocialType, SELF);
    // The local player's row is a fallback and is not counted, so the number of active items stays
    // 0 although one row is shown.
    EXPECT_EQ(board.m_NumActiveItems, 0);
}

TEST_F(Boards, TheGlobalBoardMovesTheLocalPlayerUpPastLowerBests) {
    SocialPlayer& me = *registry->Me();
    // The best is set on Main while the board shown is Other, where the local player has no score
    // yet. The refresh has to carry it over before it can place them.
    registry->UpdateMyScore(650, "Main", 0, 0);
    me.AddSocialAccount(GS, "me", "Me", "");
    for (const auto& [id, best] : std::vector<std::pair<std::string, int>>{{"a", 900}, {"b", 600}, {"c", 500}}) {
        // Players added this way are the global board's entries, separate from the friends that
        // AddPlayer creates.
        SocialPlayer* p = registry->AddGlobalSocialPlayer(GS, id, "G" + id);
        ASSERT_NE(p, nullptr);
        p->SetHighscore(best, "Other", 0, -1);
    }
    auto& board = Make<cLeaderboardDisplay_GlobalNative>({SELF, GS}, 300, 100, [](cLeaderboardDisplay_GlobalNative& b,
                                                                                 GameObject&) {
        b.m_LeaderboardName = "Other";
    });
    board.RefreshLeaderboard();
    EXPECT_EQ(me.GetHighscore("Other"), 650) << "copied from the player's best on Main";
    // 650 passes 600 and 500 but not 900, so the local player moves up from the end to rank 2, and
    // here they are counted among the active items.
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"1 Ga 900", "2 Me 650", "3 Gb 600", "4 Gc 500"}));
    EXPECT_EQ(board.m_NumActiveItems, 4);
}

// An agent that knows one board, recording the score requests and whether each was allowed.
struct BoardAgent final : Kelvane::GameServices::NoGameServicesAgent {
    Kelvane::GameServices::Leaderboard board;
    std::vector<std::pair<std::string, bool>> requests;
    BoardAgent() {
        board.CommonName = "Main";
        board.TimeBetweenRefreshes = 600;
        // Marked as refreshed just now, with 600 between refreshes, the board refuses another one.
        // A request that finds it refreshable must have lifted the throttle first.
        board.LeaderboardHasRefreshed();
    }
    Kelvane::GameServices::Leaderboard* GetLeaderboardWithName(
        const std::string& name, std::optional<Kelvane::GameServices::LeaderboardPlayerScope>) override {
        return name == board.CommonName ? &board : nullptr;
    }
    void GetLeaderboardScores(Kelvane::GameServices::Leaderboard* asked) override {
        // The throttle is read at the moment of the request, so the record shows what the service
        // itself would have seen.
        requests.emplace_back(asked->CommonName, asked->CanLeaderboardBeRefreshed());
    }
};

TEST_F(Boards, BothBoardsAskTheGameServiceForTheirBoardTheGlobalOneLiftingItsThrottle) {
    // SetAgent is not undone here and the agent is used by reference, so it is static to outlive
    // the test body.
    static BoardAgent agent;
    Kelvane::GameServices::GameServices::SetAgent(agent);
    // Boards ask for their scores while being built, so the requests can be counted without
    // running a frame.
    Make({SELF, FB});
    ASSERT_EQ(agent.requests.size(), 1u);
    EXPECT_EQ(agent.requests[0], (std::pair<std::string, bool>{"Main", false})) << "the friends' list keeps the throttle";
    Make<cLeaderboardDisplay_GlobalNative>({SELF, GS});
    ASSERT_EQ(agent.requests.size(), 2u);
    EXPECT_EQ(agent.requests[1], (std::pair<std::string, bool>{"Main", true}));
    Make<cLeaderboardDisplay_GlobalNative>({SELF, GS}, 300, 100, [](cLeaderboardDisplay_GlobalNative& b, GameObject&) {
        b.m_LeaderboardName = "Unknown";
    });
    // The agent answers null for "Unknown", and the board must then send no request at all, so the
    // count stays at 2.
    EXPECT_EQ(agent.requests.size(), 2u) << "a board the service does not know is not asked for";
}

TEST(AvatarRow, NamesFollowTheNameTypeAndOutsideNamesAreShownAsTheyStand) {
    engine::World world;
    world.BeginCreationGroup();
    auto& registry = GameObject::Create("SocialPlay").AddComponent<AbstractSocialPlayManager>();
    registry.m_LeaderboardModes = {{"Main"}};
    world.EndCreationGroup();
    SocialPlayer& other = registry.AddPlayer();
    // A name that carries markup. It must appear letter by letter, so the label has rich text off
    // for names that come from a service.
    other.AddSocialAccount(FB, "1", "<color=#FF0000>Ann", "Lee");
    SocialPlayer& waiting = registry.AddPlayer();
    // A placeholder that stands in until the real name arrives. The row shows the readable
    // "Waiting For Name" in its place, and as that text is the game's own, rich text stays on.
    waiting.AddSocialAccount(FB, "2", "WaitingForName_2", "");

    GameObject& object = GameObject::Create("Row");
    auto& row = object.AddComponent<cAvatarDisplay>();
    row.m_PlayerName = &Text(object, "Name");
    // The last two cases differ in where the local player's name comes from: a filled m_MyName is
    // the game's own text and may be rich, while an empty one falls back to the registry's name,
    // which is treated as an outside name.
    struct Case {
        SocialPlayer* player;
        cAvatarDisplay::eNameType type;
        std::string myName;
        std::string shown;
        bool rich;
    };
    using N = cAvatarDisplay::eNameType;
    const Case cases[] = {
        {&other, N::FIRST_NAME, "Me", "<color=#FF0000>Ann", false},
        {&other, N::LAST_NAME, "Me", "Lee", false},
        {&other, N::FULL_NAME, "Me", "<color=#FF0000>Ann Lee", false},
        {&waiting, N::FIRST_NAME, "Me", "Waiting For Name", true},
        {registry.Me(), N::FULL_NAME, "Me", "Me", true},
        {registry.Me(), N::FIRST_NAME, "", "Me", false},  // the service's name of the local player
    };
    for (const Case& c : cases) {
        row.m_NameType = c.type;
        row.m_MyName = c.myName;
        row.ChangeSocialPlayer(c.player, c.player == registry.Me() ? SELF : FB, 1, eDisplay::ALL_TIME_HIGHSCORES,
                               "Main", 0);
        EXPECT_EQ(row.m_PlayerName->text(), c.shown);
        EXPECT_EQ(row.m_PlayerName->richText(), c.rich) << c.shown;
    }

    // Once a second label is set, this friend's name goes there and the main label is emptied, so
    // the name never shows twice. The name type is still FIRST_NAME from the last case above.
    row.m_AlternateFontText = &Text(object, "Alternate");
    row.ChangeSocialPlayer(&other, FB, 1, eDisplay::ALL_TIME_HIGHSCORES, "Main", 0);
    EXPECT_EQ(row.m_AlternateFontText->text(), "<color=#FF0000>Ann");
    EXPECT_EQ(row.m_PlayerName->text(), "");

    // A pooled row can be left without a player. It must then drop the old name and service, or it
    // would go on showing the previous player.
    row.ChangeSocialPlayer(nullptr, FB, 1, eDisplay::ALL_TIME_HIGHSCORES, "Main", 0);
    EXPECT_EQ(row.m_SocialType, eSocialType::SOCIAL_INVALID);
    EXPECT_FALSE(row.IsPlayerValid());
    EXPECT_EQ(row.m_AlternateFontText->text(), "");
}

TEST(AvatarRow, ScoresGroupWithTheCulturesSeparatorUnlessPlainDigitsAreAsked) {
    struct Case {
        const char* language;
        bool grouped;
        std::int32_t score;
        const char* shown;
    };
    const Case cases[] = {
        {"en", true, 1234567, "1,234,567"}, {"de", true, 1234567, "1.234.567"}, {"fr", true, 9876, "9 876"},
        {"de", false, 1234567, "1234567"},  {"en", true, 999, "999"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so the VurnApp of one language is gone before the next is
        // made. The language is set ahead of creating it.
        engine::World world;
        platform::LocalizationManager::SetCurrentLanguageCode(c.language);
        GameObject::Create("VurnApp").AddComponent<Varnel::VurnApp>();
        GameObject& object = GameObject::Create("Row");
        auto& row = object.AddComponent<cAvatarDisplay>();
        row.m_Score = &Text(object, "Score");
        row.m_NoScoreSetObject = &Child(object, "NoScore");
        row.m_IncludeCommaSeperatorInScore = c.grouped;
        row.UpdateScore(c.score);
        EXPECT_EQ(row.m_Score->text(), c.shown) << c.language;
        EXPECT_FALSE(row.m_NoScoreSetObject->activeSelf());
        // Zero is still written as "0", but it also switches on the no-score object, which the
        // positive score above left off.
        row.UpdateScore(0);
        EXPECT_EQ(row.m_Score->text(), "0");
        EXPECT_TRUE(row.m_NoScoreSetObject->activeSelf());
    }
}

}  // namespace
