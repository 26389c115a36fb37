/*
 * Checks the static entries of Main, through which game code reaches its single instances, and the
 * VurnApp component that fills one of them when it is added. Entries must read empty once their
 * owner or the world is gone, and Reset must clear them all so that no state leaks from one run to
 * the next. The last test fixes the clock and language before creating the component, because it
 * reads both as it is set up.
 */
#include <gtest/gtest.h>

#include "framework/Runtime/Main.h"
#include "modules/Store/cCurrencyDealer.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/support/LogCapture.h"

TEST(MainTest, ClassInitialisedComplainsAboutASecondInstanceAndKeepsATrace) {
    engine::World world;
    testing_support::LogCapture log;
    auto& a = engine::GameObject::Create("a").AddComponent<Varnel::VurnApp>();
    auto& b = engine::GameObject::Create("b").AddComponent<Varnel::VurnApp>();
    Main::ClassInitialised(a);
    Main::ClassInitialised(b);
    // The newcomer is named first and the instance already registered after the arrow. The trace
    // below records both calls, the refused one included.
    EXPECT_EQ(log.Count("Class b (VurnApp) already initialised -> a (VurnApp)"), 1);
    EXPECT_EQ(Main::m_ScriptExecutionDebugMessage, "[0] a (VurnApp)\n[0] b (VurnApp)\n");
}

TEST(MainTest, EntriesEmptyWhenTheirOwnerIsGoneAndResetWithTheWorld) {
    {
        engine::World world;
        auto& app = engine::GameObject::Create("VurnApp").AddComponent<Varnel::VurnApp>();
        EXPECT_EQ(Main::VurnApp.get(), &app);
        engine::Destroy(app.gameObject());
        // The destruction gets a frame to finish before the entry is expected to read empty.
        world.Step(1 / 60.f);
        EXPECT_FALSE(Main::VurnApp);
    }
    EXPECT_FALSE(Main::VurnApp);
}

// Every kind of entry: a checked reference, a plain pointer and the debugging trace.
TEST(MainTest, ResetEmptiesEveryKindOfEntry) {
    engine::World world;
    testing_support::LogCapture log;
    auto& app = engine::GameObject::Create("a").AddComponent<Varnel::VurnApp>();
    cCurrencyDealer gems("currency_gems");
    // This plain pointer refers to a local object and can't notice its end, so only Reset keeps it
    // from dangling after the test.
    Main::Gems = &gems;
    Main::ClassInitialised(app);
    ASSERT_TRUE(Main::VurnApp);

    Main::Reset();

    EXPECT_FALSE(Main::VurnApp);
    EXPECT_EQ(Main::Gems, nullptr);
    EXPECT_EQ(Main::m_ScriptExecutionDebugMessage, "");
    // Registering the same component again brings no complaint, since Reset also forgot which
    // instance came first.
    Main::ClassInitialised(app);
    EXPECT_EQ(log.Count("already initialised"), 0) << "the first instances were forgotten";
}

TEST(VurnAppTest, SeedsTheGeneratorFromTheClocksMillisecondAndChoosesTheCulture) {
    engine::World world;
    engine::Clock::StartSimulated(*engine::Clock::ParseIso8601("2026-12-26T10:00:00.123Z"));
    platform::LocalizationManager::SetCurrentLanguageCode("de");
    engine::GameObject::Create("VurnApp").AddComponent<Varnel::VurnApp>();
    const int first = engine::Random::Range(0, 1000000);
    // The clock stands at .123 s, so seeding by hand with 123 must give the same first number.
    engine::Random::InitState(123);
    EXPECT_EQ(first, engine::Random::Range(0, 1000000));
    EXPECT_EQ(Main::VurnApp->GetCultureInfo().Name(), "de-DE");
    EXPECT_TRUE(Main::VurnApp->CanAccessOSSettings());

    platform::LocalizationManager::SetCurrentLanguageCode("xx");
    // No culture is known for "xx", so a component created after the switch falls back to the
    // invariant one.
    auto& other = engine::GameObject::Create("Other").AddComponent<Varnel::VurnApp>();
    EXPECT_TRUE(other.GetCultureInfo().IsInvariant());
}
