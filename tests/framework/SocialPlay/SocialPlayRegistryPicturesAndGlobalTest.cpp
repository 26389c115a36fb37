// The registry's pictures (the default picture, the 8x8 placeholder rule, a player's picture by
// service), its global boards and ranks, and the game registry's merge of people recognised by
// their associated ids once friends' documents arrived.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Social/cSocialPlayerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Texture.h"
#include "platform/engine/World.h"
#include "tests/framework/SocialPlay/QuietService.h"

namespace {

using namespace Kelvane::SocialPlay;
constexpr eSocialType SELF = eSocialType::SOCIAL_SELF;
constexpr eSocialType FB = eSocialType::SOCIAL_FACEBOOK;
constexpr eSocialType GS = eSocialType::SOCIAL_NATIVE;

struct RegistryPicturesTest : ::testing::Test {
    engine::World world;
    testing_support::QuietService games{"Counting"};
    std::shared_ptr<engine::Texture> fallback = std::make_shared<engine::Texture>(64, 64);

    RegistryPicturesTest() { SocialPlay::SetService(GS, &games); }

    // The type parameter lets the merge test wake the game's own registry with the same set-up.
    // The modes and the picture are assigned inside the creation group because `Me` is made with
    // them as the registry wakes.
    template <typename T = AbstractSocialPlayManager>
    T& Wake(std::shared_ptr<engine::Texture> picture) {
        world.BeginCreationGroup();
        auto& registry = engine::GameObject::Create("SocialPlayManager").AddComponent<T>();
        registry.m_LeaderboardModes = {{"Main", false, 1, -1}};
        registry.m_DefaultPlayerTexture = std::move(picture);
        world.EndCreationGroup();
        return registry;
    }
};

TEST_F(RegistryPicturesTest, MeStartsWithTheDefaultPictureAndPlaceholdersReadAsIt) {
    auto& registry = Wake(fallback);
    ASSERT_TRUE(registry.HasDefaultTexture());
    EXPECT_EQ(registry.Me()->GetPlayerData(SELF).Avatar(), fallback);

    // `other` joins the network service alone, which is why asking for its picture on the game
    // services fails further down. That check looks at the return value, as `shown` still holds
    // the picture from the call before.
    SocialPlayer& other = registry.AddPlayer();
    cSocialPlayerData* identity = other.AddSocialAccount(FB, "f1", "A", "B");
    ASSERT_NE(identity, nullptr);
    std::shared_ptr<engine::Texture> shown;
    EXPECT_TRUE(other.GetAvatar(FB, shown)) << "no picture yet shows the default";
    EXPECT_EQ(shown, fallback);
    EXPECT_FALSE(other.GetAvatar(GS, shown)) << "not on that service";

    // A picture counts as a placeholder when both sides are 8. One side of 8 is not enough, so 8x9
    // and 9x8 are kept.
    const struct {
        int width, height;
        bool kept;
    } cases[] = {{8, 8, false}, {8, 9, true}, {9, 8, true}, {128, 128, true}};
    for (const auto& c : cases) {
        auto picture = std::make_shared<engine::Texture>(c.width, c.height);
        identity->SetAvatar(picture);
        EXPECT_EQ(identity->Avatar(), c.kept ? picture : fallback) << c.width << "x" << c.height;
    }
    // The 128x128 picture from the last row is still set here, so getting the default back shows
    // that null clears it.
    identity->SetAvatar(nullptr);
    EXPECT_EQ(identity->Avatar(), fallback);
}

TEST_F(RegistryPicturesTest, WithoutADefaultPictureNobodyHasOne) {
    auto& registry = Wake(nullptr);
    EXPECT_FALSE(registry.HasDefaultTexture());
    EXPECT_EQ(registry.Me()->GetPlayerData(SELF).Avatar(), nullptr);
    // Starts as a real texture so that false cannot simply come from an empty pointer; the return
    // value decides.
    std::shared_ptr<engine::Texture> shown = std::make_shared<engine::Texture>(1, 1);
    EXPECT_FALSE(registry.Me()->GetAvatar(SELF, shown));
}

TEST_F(RegistryPicturesTest, GlobalBoardsHoldOthersApartAndPlaceMeLastWhenUnlisted) {
    auto& registry = Wake(fallback);
    // Starts as true, so the false expected below shows that the call writes it even when the
    // count is 0.
    bool addMe = true;
    EXPECT_EQ(registry.AddGlobalSocialPlayer(GS, "g1", "Ann"), nullptr) << "Me is not on the service";
    EXPECT_EQ(registry.GetNumberOfGlobalNativeSocialPlayers(GS, addMe), 0);
    EXPECT_FALSE(addMe);
    EXPECT_EQ(registry.GetMyGlobalRank(GS), 1) << "no rank stored";
    EXPECT_EQ(registry.GetPlayerAtIndexForGlobalSocialService(GS, 0), registry.Me()) << "an empty board shows Me alone";

    // From here on `Me` is on the service, which is the condition for global players to be
    // accepted.
    registry.Me()->AddSocialAccount(GS, "gme", "Me", "Me");
    SocialPlayer* ann = registry.AddGlobalSocialPlayer(GS, "g1", "Ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(registry.AddGlobalSocialPlayer(GS, "g1", "Other"), ann) << "one entry per own id";
    EXPECT_EQ(ann->GetPlayerData(GS).FullName(), "Ann");
    EXPECT_EQ(registry.GetNumberOfSocialPlayers(), 1) << "global players are not friends";

    // The list holds Ann alone; the 2 includes one extra row for `Me`, which `addMe` announces.
    // That row sits just past the list, at index 1, so index 2 is already out of range.
    EXPECT_EQ(registry.GetNumberOfGlobalNativeSocialPlayers(GS, addMe), 2);
    EXPECT_TRUE(addMe);
    EXPECT_EQ(registry.GetPlayerAtIndexForGlobalSocialService(GS, 0), ann);
    EXPECT_EQ(registry.GetPlayerAtIndexForGlobalSocialService(GS, 1), registry.Me());
    EXPECT_EQ(registry.GetPlayerAtIndexForGlobalSocialService(GS, 2), nullptr);
    EXPECT_EQ(registry.GetPlayerAtIndexForGlobalSocialService(GS, -1), nullptr);

    SocialPlayer* meListed = registry.AddGlobalSocialPlayer(GS, "gme", "Me");
    EXPECT_EQ(registry.GetNumberOfGlobalNativeSocialPlayers(GS, addMe), 2) << "Me listed: no extra row";
    EXPECT_FALSE(addMe);
    // Ann was added first and stood at index 0. With 900 against 100 the listed `Me` has to
    // overtake her, so the next check can pass only if the list was really reordered.
    meListed->SetHighscore(900, "Main", -1, -1);
    ann->SetHighscore(100, "Main", -1, -1);
    registry.SortGlobalListByAllTimeHighScore(GS, "Main", AbstractSocialPlayManager::eEqualResult::ME_FIRST);
    EXPECT_EQ(registry.GetPlayerAtIndexForGlobalSocialService(GS, 0), meListed);

    // The stored rank has nothing to do with the position in the list: it reads 17 although `Me`
    // is first of two.
    registry.SetMyGlobalRank(GS, 17);
    EXPECT_EQ(registry.GetMyGlobalRank(GS), 17);
    registry.ClearGlobalPlayers(FB);
    EXPECT_EQ(games.cleared, 0) << "no global list on that service";
    registry.ClearGlobalPlayers(GS);
    // Clearing is handed to the service, once, and leaves the registry's own list alone. A caller
    // cannot expect the rows to be gone after this call.
    EXPECT_EQ(games.cleared, 1);
    EXPECT_EQ(registry.GetPlayerAtIndexForGlobalSocialService(GS, 0), meListed) << "the list stays";
}

TEST_F(RegistryPicturesTest, FriendsKnownUnderAnotherServicesIdFoldIntoThatPlayer) {
    auto& registry = Wake<Varnel::VNSocial::cSocialPlayerManager>(fallback);
    registry.Me()->AddSocialAccount(FB, "fb-me", "Me", "Me");
    SocialPlayer& onGames = registry.AddPlayer();
    onGames.AddSocialAccount(GS, "g9", "Bo", "Bo");
    onGames.SetHighscore(300, "Main", -1, -1);
    SocialPlayer& onNetwork = registry.AddPlayer();
    onNetwork.AddSocialAccount(FB, "f9", "Bo", "Lee");
    // The link between the two records of Bo: the network player carries the game-services id as
    // an associated one. The equal first names play no part in it.
    onNetwork.AddAdditionalSocialID("g9");
    onNetwork.SetHighscore(500, "Main", -1, -1);
    SocialPlayer& stranger = registry.AddPlayer();
    stranger.AddSocialAccount(FB, "f3", "Cy", "Ng");
    // An associated id that matches nobody must leave its player as it was.
    stranger.AddAdditionalSocialID("nobody-here");

    // Called after all the ids and scores are in place, since they decide who folds into whom. It
    // takes the registry from four players to three.
    registry.HasDownloadedDataFromDatabase();

    EXPECT_EQ(registry.GetNumberOfSocialPlayers(), 3) << "Me, the merged Bo and the stranger";
    // Bo is looked up again by id because one of the two objects has been folded away, so the
    // references taken earlier may no longer name a player in the registry.
    SocialPlayer* bo = registry.GetSocialPlayerWithID("f9", false);
    ASSERT_EQ(bo, registry.GetSocialPlayerWithID("g9", false)) << "one person with both identities";
    EXPECT_EQ(bo->GetHighscore("Main"), 500) << "the better best moves over";
    EXPECT_EQ(registry.GetSocialPlayerWithID("fb-me", false), registry.Me()) << "Me's own ids are not merge targets";
    EXPECT_TRUE(registry.GetSocialPlayerWithID("f3", false)->IsConnectedToSocialService(FB));
}

}  // namespace
