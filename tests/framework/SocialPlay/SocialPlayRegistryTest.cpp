// The social-player registry: waking with `Me`, adding friends and `Me`'s own identities from a
// service's records, merging, removal by service, `UpdateMyScore` reaching the services, the
// sort, and the start-up component queue.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace {

using namespace Kelvane::SocialPlay;
using R = AbstractSocialPlayManager::eSetScoreResult;
constexpr eSocialType FB = eSocialType::SOCIAL_FACEBOOK;
constexpr eSocialType GS = eSocialType::SOCIAL_NATIVE;

// A network-like service: friends carry "installed", names in "first_name" / "last_name".
struct RecordingService final : IService {
    // Each entry is a score, the mode's name and the data value, in the order they were received.
    std::vector<std::tuple<std::int32_t, std::string, std::int32_t>> scores;
    // Mutable because `UnpackExtras` is const but still has to note its call.
    mutable std::vector<std::string> unpacked;
    std::string Name() const override { return "Recording"; }
    bool IsBusy() const override { return false; }
    bool IsMarkedNotInstalled(const Record& r) const override {
        // Anything but the two exact spellings counts as not installed, including a missing key,
        // an empty text and "yes".
        const auto it = r.find("installed");
        return it == r.end() || (it->second != "true" && it->second != "True");
    }
    // `at` throws when the key is missing, so records given to this service need both name fields.
    std::string GetNameForLog(const Record& r) const override { return r.at("first_name"); }
    std::string GetFirstName(const Record& r) const override { return r.at("first_name"); }
    std::string GetLastName(const Record& r) const override { return r.at("last_name"); }
    void UnpackExtras(cSocialPlayerData& identity, const Record&) const override {
        // Relies on the identity's id being set before the extras are unpacked; the tests compare
        // these ids to see who was really added.
        unpacked.push_back(identity.ID);
    }
    void UpdateAvatar(cSocialPlayerData&) override {}
    void OnUpdateMyScore(std::int32_t s, const std::string& n, std::int32_t d) override { scores.emplace_back(s, n, d); }
    void ClearGlobalLoadedLeaderboards() override {}
};

// An empty component whose presence on an object is all that the queue test looks for.
struct Marker : engine::Component {};

struct SocialPlayRegistryTest : ::testing::Test {
    engine::World world;
    // Two separate recorders, so a test can tell which of the services was called.
    RecordingService network, games;
    AbstractSocialPlayManager* registry = nullptr;

    SocialPlayRegistryTest() {
        SocialPlay::SetService(FB, &network);
        SocialPlay::SetService(GS, &games);
    }
    // Kept out of the constructor because the queue test has to act before the registry wakes. The
    // modes are set inside the creation group since the score tables of `Me` are built from them:
    // the 2 of "Weekly" gives the two slots that the first test counts.
    void Wake() {
        world.BeginCreationGroup();
        registry = &engine::GameObject::Create("SocialPlayManager").AddComponent<AbstractSocialPlayManager>();
        registry->m_LeaderboardModes = {{"Main", false, 1, -1}, {"Weekly", true, 2, -1}};
        world.EndCreationGroup();
    }
    // Derives the names from the id, so `Friend("42")` is called "F42" "L42" and a check can spell
    // out the expected name.
    static IService::Record Friend(const std::string& id, const std::string& installed = "true") {
        return {{"id", id}, {"first_name", "F" + id}, {"last_name", "L" + id}, {"installed", installed}};
    }
};

TEST_F(SocialPlayRegistryTest, AFreshRegistryHoldsOnlyMeOnSelf) {
    Wake();
    ASSERT_EQ(SocialPlay::Manager(), registry);
    ASSERT_EQ(registry->GetNumberOfSocialPlayers(), 1);
    SocialPlayer* me = registry->GetPlayerAtIndex(0);
    ASSERT_EQ(me, registry->Me());
    const cSocialPlayerData& self = me->GetPlayerData(eSocialType::SOCIAL_SELF);
    EXPECT_EQ(std::tie(self.ID, self.FirstName, self.LastName), std::make_tuple("Me", "Me", "Me"));
    EXPECT_EQ(me->GetWeeklyScores().at("Weekly").size(), 2u);
    EXPECT_TRUE(registry->IsConnectedToSocialService(eSocialType::SOCIAL_SELF));
    EXPECT_EQ(registry->GetPlayerAtIndex(1), nullptr);
    EXPECT_EQ(registry->GetPlayerAtIndex(-1), nullptr);
}

TEST_F(SocialPlayRegistryTest, OnlyFriendsWhoPlayAreAdded) {
    Wake();
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false}, {"False", false}, {"yes", false}, {"true", true}, {"True", true}};
    // The ids run from "10" to "14" in row order. The rows "true" and "True" come fourth and
    // fifth, which is why "13" and "14" are the ones unpacked at the end.
    int n = 0;
    for (const auto& [installed, added] : cases) {
        const std::string id = "1" + std::to_string(n++);
        registry->AddSocialPlayer(FB, Friend(id, installed), false);
        EXPECT_EQ(registry->GetSocialPlayerWithID(FB, id) != nullptr, added) << '"' << installed << '"';
    }
    // Covers the record without the key at all, as opposed to the empty value in the first row.
    // The count of 2 below shows that it was turned away too.
    IService::Record missing = Friend("99");
    missing.erase("installed");
    registry->AddSocialPlayer(FB, missing, false);
    EXPECT_EQ(registry->GetNumberOfSocialPlayersForSocialService(FB), 2);
    EXPECT_EQ(network.unpacked, (std::vector<std::string>{"13", "14"}));
}

TEST_F(SocialPlayRegistryTest, MyOwnIdentityAttachesToMeAndARepeatChangesNothing) {
    Wake();
    IService::Record mine = Friend("42", "");
    registry->AddSocialPlayer(FB, mine, true);
    ASSERT_EQ(registry->GetNumberOfSocialPlayers(), 1) << "`Me` is not marked installed and is added all the same";
    EXPECT_EQ(registry->GetSocialPlayerWithID("42", false), registry->Me());
    EXPECT_EQ(registry->GetSocialPlayerWithID("Me", false), registry->Me());
    EXPECT_TRUE(registry->IsConnectedToSocialService(FB));
    // Same id, new name: the repeat is recognised by the id and neither adds a player nor
    // overwrites the stored name.
    mine["first_name"] = "Renamed";
    registry->AddSocialPlayer(FB, mine, true);
    EXPECT_EQ(registry->Me()->GetPlayerData(FB).FirstName, "F42") << "names are not refreshed";
    // Another service reporting the same person by an associated id finds the same player.
    registry->Me()->AddAdditionalSocialID("g-7");
    // The id "g-7" is already associated with `Me`, so the record becomes a second identity there,
    // even though it is passed as somebody else's.
    registry->AddSocialPlayer(GS, {{"id", "g-7"}, {"first_name", "G"}, {"last_name", "G"}, {"installed", "true"}}, false);
    EXPECT_EQ(registry->GetNumberOfSocialPlayers(), 1);
    EXPECT_TRUE(registry->Me()->IsConnectedToSocialService(GS));
    // The flag leaves `Me` out. `Me` is the only player on the service, so the list is empty with
    // it and holds "42" without it.
    EXPECT_EQ(registry->GetSocialPlayerIds(FB, true), std::vector<std::string>{});
    EXPECT_EQ(registry->GetSocialPlayerIds(FB, false), std::vector<std::string>{"42"});
}

TEST_F(SocialPlayRegistryTest, MergingFoldsIdentitiesAndBetterScoresIntoTheTarget) {
    Wake();
    registry->AddSocialPlayer(FB, Friend("7"), false);
    SocialPlayer* target = registry->GetSocialPlayerWithID("7", false);
    // The target's best is lower than the 500 given to `p1` below and it has no weekly score, so
    // both values must come across in the merge.
    target->ForceHighScoreUpdate(300, "Main", -1, -1);
    SocialPlayer& p1 = registry->AddPlayer();
    p1.AddSocialAccount(GS, "g", "G", "G");
    p1.ForceScoreUpdate(40, "Weekly", 1, 2, -1);
    p1.ForceHighScoreUpdate(500, "Main", -1, -1);

    bool remove = false;
    // With no player under that id there is nothing to merge into; `p1` keeps its identities and
    // the caller is told not to remove it.
    registry->MergeSocialPlayer(&p1, "missing", remove);
    EXPECT_FALSE(remove);
    registry->MergeSocialPlayer(&p1, "g", remove);
    EXPECT_FALSE(remove) << "a player is not merged into itself";
    // The merge moves the identities and the better scores, then asks for the removal through
    // `remove`. It leaves the emptied player in the registry, so the caller has to remove it, as
    // done below.
    registry->MergeSocialPlayer(&p1, "7", remove);
    EXPECT_TRUE(remove);
    EXPECT_EQ(p1.GetNumberOfSocialServices(), 0);
    EXPECT_TRUE(target->IsConnectedToSocialService(GS));
    EXPECT_EQ(target->GetHighscore("Main"), 500);
    EXPECT_EQ(target->GetScore("Weekly", 1), 40);
    registry->RemoveSocialPlayer(&p1);
    EXPECT_EQ(registry->GetNumberOfSocialPlayers(), 2);
}

TEST_F(SocialPlayRegistryTest, MergingMeMovesMeAndKeepsItsSelfIdentity) {
    Wake();
    registry->AddSocialPlayer(FB, Friend("7"), false);
    SocialPlayer* target = registry->GetSocialPlayerWithID("7", false);
    SocialPlayer* oldMe = registry->Me();
    // Starts as true so that the false below proves the call sets it.
    bool remove = true;
    registry->MergeSocialPlayer(oldMe, "7", remove);
    EXPECT_FALSE(remove) << "Self is never removed";
    // `Me()` now returns the target, so a pointer to `Me` kept from before a merge must be fetched
    // again.
    EXPECT_EQ(registry->Me(), target);
    EXPECT_TRUE(target->IsConnectedToSocialService(eSocialType::SOCIAL_SELF));
}

TEST_F(SocialPlayRegistryTest, LoggingOutOfAServiceDropsItsIdentitiesAndThePeopleLeftBare) {
    Wake();
    registry->AddSocialPlayer(FB, Friend("42"), true);
    registry->AddSocialPlayer(FB, Friend("1"), false);
    registry->AddSocialPlayer(FB, Friend("2"), false);
    // Gives friend 2 a second service. Friend 1 has just the network, so the two should fare
    // differently at the logout.
    registry->GetSocialPlayerWithID("2", false)->AddSocialAccount(GS, "g2", "G", "G");
    // Asking for the self service is refused as a whole: the count stays at `Me` and two friends.
    registry->RemoveAllSocialPlayersWithService(eSocialType::SOCIAL_SELF);
    EXPECT_EQ(registry->GetNumberOfSocialPlayers(), 3);
    // Friend 1 is left with no identity and goes. Friend 2 keeps the game services and `Me` keeps
    // the self identity, so 3 becomes 2.
    registry->RemoveAllSocialPlayersWithService(FB);
    EXPECT_EQ(registry->GetNumberOfSocialPlayers(), 2) << "`Me` and the friend still on the game services";
    EXPECT_EQ(registry->GetNumberOfSocialPlayersForSocialService(FB), 0);
    // The old id has to be forgotten as well; otherwise the record added next would be matched to
    // `Me` instead of making a friend.
    EXPECT_FALSE(registry->Me()->CheckForAdditionalID("42"));
    // The former account can come back as a friend.
    registry->AddSocialPlayer(FB, Friend("42"), false);
    EXPECT_NE(registry->GetSocialPlayerWithID("42", true), registry->Me());
}

TEST_F(SocialPlayRegistryTest, MyBetterScoresReachEveryServiceIAmOnAndOthersDoNot) {
    Wake();
    registry->AddSocialPlayer(FB, Friend("42"), true);
    struct Case {
        std::int32_t score, data;
        R result;
    };
    // The rows build on one another, so their order matters. 100 with data 0 sets the best, the
    // repeat and the lower 50 change nothing, and 100 with data 3 counts as better because equal
    // scores are decided by the higher data value.
    for (const Case c : {Case{100, 0, R::HIGHSCORE_UPDATED}, Case{100, 0, R::NO_CHANGE}, Case{50, -1, R::NO_CHANGE},
                         Case{100, 3, R::HIGHSCORE_UPDATED}})
        EXPECT_EQ(registry->UpdateMyScore(c.score, "Main", 0, c.data), c.result) << c.score << "/" << c.data;
    // A mode that was not configured is reported as no change and does not throw.
    EXPECT_EQ(registry->UpdateMyScore(100, "Nope", 0, 0), R::NO_CHANGE);
    using Call = std::tuple<std::int32_t, std::string, std::int32_t>;
    // Two entries for five calls: services hear of a score only when it improved the best one.
    EXPECT_EQ(network.scores, (std::vector<Call>{{100, "Main", 0}, {100, "Main", 3}}));
    EXPECT_TRUE(games.scores.empty()) << "`Me` is not on the game services";
    EXPECT_EQ(registry->Me()->GetHighscore("Main"), 100);

    // Clears both the current weekly score and the all-time best, which are read separately below.
    registry->ResetAllScores();
    EXPECT_EQ(registry->Me()->GetScore("Main", 0), 0);
    EXPECT_EQ(registry->Me()->GetHighscore("Main"), 0);
}

TEST_F(SocialPlayRegistryTest, SortingPutsHighestFirstAndMeFirstAmongEquals) {
    Wake();
    // `Me` is there from the waking, so the unsorted order is `Me`, 1, 2, 3 and the 900 of player
    // 3 has to travel from last place to first.
    for (const char* id : {"1", "2", "3"}) registry->AddSocialPlayer(FB, Friend(id), false);
    registry->GetSocialPlayerWithID("3", false)->ForceHighScoreUpdate(900, "Main", -1, -1);
    for (const char* id : {"1", "2"}) registry->GetSocialPlayerWithID(id, false)->ForceHighScoreUpdate(100, "Main", -1, -1);
    registry->Me()->ForceHighScoreUpdate(100, "Main", -1, -1);
    // The bests are 900 for player 3 and 100 for the other three. The tie is settled for `Me`
    // alone, at index 1; the order of 1 and 2 is left unchecked.
    registry->SortListByAllTimeHighScore("Main", AbstractSocialPlayManager::eEqualResult::ME_FIRST);
    EXPECT_EQ(registry->GetPlayerAtIndex(0), registry->GetSocialPlayerWithID("3", false));
    EXPECT_EQ(registry->GetPlayerAtIndex(1), registry->Me());
    // `ForceHighScoreUpdate` left the weekly scores at 0, so all four are equal and the tie rule
    // alone sends `Me` to the last place, index 3.
    registry->SortListByScore("Main", 0, AbstractSocialPlayManager::eEqualResult::ME_LAST);
    EXPECT_EQ(registry->GetPlayerAtIndex(3), registry->Me()) << "all weekly scores are 0";
    // The index for a service counts just the players on it. The three friends now hold the first
    // three places, so index 2 agrees in both lists, and index 3 is past the end because `Me` is
    // not on the service.
    EXPECT_EQ(registry->GetPlayerAtIndexForSocialService(FB, 2), registry->GetPlayerAtIndex(2));
    EXPECT_EQ(registry->GetPlayerAtIndexForSocialService(FB, 3), nullptr);
}

TEST_F(SocialPlayRegistryTest, QueuedComponentsAreMadeAtStartAndTheQueueThenCloses) {
    // Queued before the registry wakes. A name asks for a child object of that name to carry the
    // component; `nullopt` puts it on the registry's own object.
    AbstractSocialPlayManager::AddComponentOnStart<Marker>("GameServicesManager");
    AbstractSocialPlayManager::AddComponentOnStart<Marker>(std::nullopt);
    Wake();
    // The queue is worked off when the registry starts, which takes a step of the world; waking
    // alone is not relied on here.
    world.Step(1.f / 60);
    EXPECT_NE(registry->gameObject().GetComponent<Marker>(), nullptr);
    engine::Transform* child = registry->transform().Find("GameServicesManager");
    ASSERT_NE(child, nullptr);
    EXPECT_NE(child->gameObject().GetComponent<Marker>(), nullptr);
    // Once the registry has started, a further request is refused with an exception instead of
    // being kept in a queue that nobody will read.
    EXPECT_THROW(AbstractSocialPlayManager::AddComponentOnStart<Marker>(std::nullopt), std::logic_error);
}

}  // namespace
