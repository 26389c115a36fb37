// The locations' reading of the "xpro" set: tags, each location's loops and games in member order,
// numbers given as numbers or as their text, absent members and their defaults, the advert-removal
// switch, and sets that carry no settings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/framework/CrossPromo/CrossPromoPlayerFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace cross_promo_testing;
using Strings = std::vector<std::string>;

// Holds just the three values the tests compare; the defaulted equality lets whole vectors be
// compared in one check, order included.
struct Location {
    std::string name;
    int loops;
    int games;
    bool operator==(const Location&) const = default;
};

struct CrossPromoLocations : CrossPromoPlayerFixture {
    // Keeps the order in which the locations are held, so a comparison fails when the member order
    // of the set is lost.
    std::vector<Location> Read() const {
        std::vector<Location> out;
        for (const auto& info : locations->m_Locations) out.push_back({info.name, info.m_NumberOfLoops, info.m_NumberOfGames});
        return out;
    }
};

TEST_F(CrossPromoLocations, TheSetGivesTagsLocationsAndTheAdvertRemovalSwitch) {
    struct Case {
        const char* what;
        const char* set;
        Strings tags;
        std::vector<Location> locations;
        bool disabledOnNoAds;
    };
    // In the first case the tag 7 is dropped because it is no text, while " 2 " is read as 2 in
    // spite of its blanks. In the third, "many" and 1.5 fall back to -1 loops and 0 games, and
    // "Odd", whose value is no object, still becomes a location with both defaults.
    const Case cases[] = {
        {"numbers and numeric texts, in member order",
         R"({"crosspromo": {"tags": ["sports", 7, "arcade"], "noAdsDisables": 0,
             "locations": {"Results": {"videoloops": " 2 ", "gamesplayed": "4"}, "TitleScreen": {"videoloops": 3, "gamesplayed": 1}}}})",
         {"sports", "arcade"},
         {{"Results", 2, 4}, {"TitleScreen", 3, 1}},
         false},
        {"absent members keep their defaults",
         R"({"crosspromo": {"locations": {"TitleScreen": {}}}})", {}, {{"TitleScreen", -1, 0}}, true},
        {"values that are no whole number count as absent",
         R"({"crosspromo": {"tags": ["sports"], "noAdsDisables": "often",
             "locations": {"TitleScreen": {"videoloops": "many", "gamesplayed": 1.5}, "Odd": 3}}})",
         {"sports"},
         {{"TitleScreen", -1, 0}, {"Odd", -1, 0}},
         true},
        {"a text noAdsDisables", R"({"crosspromo": {"noAdsDisables": "0"}})", {}, {}, false},
    };
    CreatePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set back before each case because the first one turns the switch off; the second has no
        // noAdsDisables member and expects true, which must not depend on the case before it.
        locations->m_bDisabledOnNoAds = true;
        DownloadLocations(c.set);
        EXPECT_EQ(locations->m_RemoteTags, c.tags);
        EXPECT_EQ(Read(), c.locations);
        EXPECT_EQ(locations->m_bDisabledOnNoAds, c.disabledOnNoAds);
    }
}

TEST_F(CrossPromoLocations, ASetWithoutSettingsEmptiesTagsAndLocations) {
    // The four shapes are an object without the member, a member that is no object, a document
    // that is an array, and text that does not parse.
    const char* const broken[] = {R"({"other": {}})", R"({"crosspromo": 3})", "[1, 2]", "not json"};
    CreatePlayer();
    for (const char* set : broken) {
        SCOPED_TRACE(set);
        // A good set is loaded before each broken one, so the lists are known to be filled and
        // their emptiness afterwards is the broken set's doing.
        DownloadLocations(kLocations);
        ASSERT_FALSE(locations->m_Locations.empty());
        DownloadLocations(set);
        EXPECT_TRUE(locations->m_RemoteTags.empty());
        EXPECT_TRUE(locations->m_Locations.empty());
    }
}

TEST_F(CrossPromoLocations, TheSetHeldAtStartIsReadAndAnUnchangedOneIsNotReadAgain) {
    WriteCatalog(FourGames());
    // The data is in place before the player exists, so only a read at start can find it.
    xpro->SetData(kLocations);
    CreatePlayer();
    ASSERT_EQ(locations->m_Locations.size(), 5u) << "read once at start, without an event";
    EXPECT_EQ(player->m_AvailableVideos.size(), 4u) << "and the player's list built from its tags";

    // Removing one entry by hand marks the list. Another read would give five locations from the
    // old text or none from the new one; a count of 4 shows that neither was read.
    locations->m_Locations.pop_back();
    xpro->SetData(R"({"crosspromo": {}})");
    xpro->DataHasNotChanged();
    EXPECT_EQ(locations->m_Locations.size(), 4u) << "no change, locations held: nothing is read";
}

TEST_F(CrossPromoLocations, ALocationIsFoundByItsExactName) {
    CreatePlayer();
    testing_support::LogCapture log;
    EXPECT_FALSE(player->GetLocationInfo("TitleScreen"));
    // A failed search logs how many locations are held, here none because no set has arrived.
    EXPECT_TRUE(log.Contains("locations = 0"));
    DownloadLocations(kLocations);
    ASSERT_TRUE(player->GetLocationInfo("Once"));
    EXPECT_EQ(player->GetLocationInfo("Once")->m_NumberOfGames, 2);
    EXPECT_FALSE(player->GetLocationInfo("once"));
    EXPECT_FALSE(player->GetLocationInfo("Elsewhere"));
}

TEST_F(CrossPromoLocations, OtherSetsAreIgnored) {
    CreatePlayer();
    auto& other = engine::GameObject::Create("Other").AddComponent<cRemoteData>();
    other.m_FileType = cRemoteData::eFileType::JSON;
    // The text is valid, so the list would fill if the handler did not check which set it was
    // called for.
    other.SetData(kLocations);
    locations->OnRemoteDataProcessed(other, "ads");
    EXPECT_TRUE(locations->m_Locations.empty());
}

}  // namespace
