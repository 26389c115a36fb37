/*
 * Checks how tweak documents change the manager's settings and how components hear of it. The
 * fixture builds a world with one manager and wraps a fragment in the root element before applying
 * it. A valid value replaces the field of its key, while an absent key or an unreadable value
 * leaves the field as it was. Registered components are called back at registration and again
 * after each applied document, and read the new values from the manager.
 */
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "framework/Runtime/Main.h"
#include "game/Managers/ITweakable.h"
#include "game/Managers/cTweakablesManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"

namespace {

// Counts its updates and copies one value, as a component that registers would.
class Copier : public engine::Component, public ITweakable {
public:
    void RegisterForTweakablesUpdate() override { Main::TweakablesManager->RegisterForTweakablesUpdate(*this); }
    void UpdateTweakables() override {
        ++updates;
        gemChance = Main::TweakablesManager->m_nGemSpawnChance;
    }
    int updates = 0;
    // -1 is no valid chance, so a copy that never happened cannot pass for one.
    int gemChance = -1;
};

class TweakablesTest : public ::testing::Test {
protected:
    void SetUp() override { manager = &engine::GameObject::Create("Tweakables").AddComponent<cTweakablesManager>(); }

    void Apply(const std::string& body) {
        pugi::xml_document document;
        // A failed ASSERT here leaves this helper, not the calling test.
        ASSERT_TRUE(document.load_string(("<tweakables>" + body + "</tweakables>").c_str()));
        manager->ApplyDocument(document);
    }

    engine::World world;
    cTweakablesManager* manager = nullptr;
};

TEST_F(TweakablesTest, ADocumentChangesOnlyTheKeysItHolds) {
    Apply("<gemSpawnChance>70</gemSpawnChance><onFireDuration>4.5</onFireDuration><showVNButton>TRUE</showVNButton>");
    // The second document lacks onFireDuration and showVNButton, so 4.5 and true survive, while
    // 10, 85 and 480 are defaults that neither document touched.
    Apply("<gemSpawnChance>60</gemSpawnChance>");
    EXPECT_EQ(manager->m_nGemSpawnChance, 60);
    EXPECT_FLOAT_EQ(manager->m_fOnFireDuration, 4.5f) << "kept from the earlier document";
    EXPECT_TRUE(manager->m_ShowVNButton);
    EXPECT_EQ(manager->m_nInitialGems, 10);
    EXPECT_EQ(manager->m_nMaxStarCount, 85);
    EXPECT_EQ(manager->m_DisableAdsPopupTime, 480);
}

struct BadValue {
    const char* key;
    const char* text;
};

class BadValueTest : public TweakablesTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadValueTest, KeepsTheCurrentValueAndNamesTheKey) {
    const BadValue c = GetParam();
    testing_support::LogCapture log;
    Apply(std::string("<") + c.key + ">" + c.text + "</" + c.key + ">");

    // All six fields that the cases aim at are compared with their defaults, so a bad value that
    // lands in another case's field is noticed too.
    EXPECT_EQ(manager->m_nKnockoutsToOnFire, 3);
    EXPECT_EQ(manager->m_nGemSpawnChance, 55);
    EXPECT_FLOAT_EQ(manager->m_fOnFireDuration, 5.f);
    EXPECT_EQ(manager->m_nMaxContinuesAllowed, 2);
    EXPECT_FLOAT_EQ(manager->m_nStarSpawnDelay, 3.f);
    EXPECT_FALSE(manager->m_ShowVNButton);
    EXPECT_EQ(log.Count(std::string("\"") + c.key + "\""), 1);
}

// The texts cover a fraction and a word for a whole number, a number past 32 bits, an empty value,
// both sides of the 0 to 100 chance range, negative and non-finite durations, 1e40, which exceeds
// a float's top of about 3.4e38, a decimal comma, a trailing unit and a non-boolean word. Names
// join key and index because keys repeat and test names must be unique.
INSTANTIATE_TEST_SUITE_P(Values, BadValueTest,
                         ::testing::Values(BadValue{"knockoutsToOnFire", "4.5"}, BadValue{"knockoutsToOnFire", "three"},
                                           BadValue{"knockoutsToOnFire", "99999999999"},
                                           BadValue{"knockoutsToOnFire", ""}, BadValue{"maxContinuesAllowed", "-1"},
                                           BadValue{"gemSpawnChance", "101"}, BadValue{"gemSpawnChance", "-5"},
                                           BadValue{"onFireDuration", "-0.5"}, BadValue{"onFireDuration", "nan"},
                                           BadValue{"onFireDuration", "inf"}, BadValue{"onFireDuration", "1e40"},
                                           BadValue{"onFireDuration", "4,5"}, BadValue{"starSpawnDelay", "2.0s"},
                                           BadValue{"showVNButton", "yes"}),
                         [](const auto& info) { return info.param.key + std::to_string(info.index); });

TEST_F(TweakablesTest, NumbersTakeSignsAndSurroundingSpace) {
    // A leading plus and white space, even a line break, are accepted, and 100 is the highest
    // chance that still passes.
    Apply(
        "<initialGems> +12 </initialGems><gemSpawnDelay>\n 7.25 "
        "</gemSpawnDelay><golfCartSpawnChance>100</golfCartSpawnChance>");
    EXPECT_EQ(manager->m_nInitialGems, 12);
    EXPECT_FLOAT_EQ(manager->m_nGemSpawnDelay, 7.25f);
    EXPECT_EQ(manager->m_nGolfCartSpawnChance, 100);
}

TEST_F(TweakablesTest, ADocumentWithoutTheRootElementChangesNothing) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<other><gemSpawnChance>1</gemSpawnChance></other>"));
    manager->ApplyDocument(document);
    EXPECT_EQ(manager->m_nGemSpawnChance, 55);
}

TEST_F(TweakablesTest, AComponentIsUpdatedAtOnceWhenItRegistersAndAgainAfterEachDocument) {
    Apply("<gemSpawnChance>40</gemSpawnChance>");
    auto& copier = engine::GameObject::Create("Late").AddComponent<Copier>();
    copier.RegisterForTweakablesUpdate();
    // Registering calls back at once with the 40 already applied, so a late component misses
    // nothing.
    EXPECT_EQ(copier.updates, 1);
    EXPECT_EQ(copier.gemChance, 40);
    Apply("<gemSpawnChance>45</gemSpawnChance>");
    EXPECT_EQ(copier.updates, 2);
    EXPECT_EQ(copier.gemChance, 45);
}

TEST_F(TweakablesTest, ADestroyedComponentIsSkippedAndTheOthersStillUpdate) {
    auto& object = engine::GameObject::Create("Gone");
    object.AddComponent<Copier>().RegisterForTweakablesUpdate();
    auto& kept = engine::GameObject::Create("Kept").AddComponent<Copier>();
    kept.RegisterForTweakablesUpdate();
    engine::Destroy(object);
    // The destruction takes effect in this step; kept's 2 updates are the one at registration and
    // the one called for below.
    world.Step(1 / 60.f);
    manager->UpdateTweakables();
    EXPECT_EQ(kept.updates, 2);
}

TEST_F(TweakablesTest, StoreFlagsDefaultToNothingOnSale) {
    manager->m_ItemsOnSale["kvr_gems_1"] = 30;
    manager->m_BestValueItems["kvr_gems_2"] = true;
    EXPECT_EQ(manager->IsItemOnSale("kvr_gems_1"), 30);
    // An item without an entry reads as 0 here and as false for the flags.
    EXPECT_EQ(manager->IsItemOnSale("kvr_gems_2"), 0);
    EXPECT_TRUE(manager->IsBestValueItem("kvr_gems_2"));
    EXPECT_FALSE(manager->IsBestSellerItem("kvr_gems_2"));
}

}  // namespace
