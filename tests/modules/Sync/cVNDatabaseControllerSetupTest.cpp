// The cloud score sync's set-up, which needs no peer: which addresses a controller takes, one
// controller per run, and the upload control's hand-over to the game's registry.
#include <gtest/gtest.h>

#include "modules/Social/cSocialPlayerManager.h"
#include "modules/Sync/DB/cDatabaseUpload.h"
#include "modules/Sync/DB/cVNDatabaseController.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/framework/Runtime/FrameworkRootFixture.h"
#include "tests/support/TempDir.h"

namespace {

using Varnel::Sync::cDatabaseUpload;
using Varnel::Sync::cVNDatabaseController;

// Each test adds the real controller component to a fresh object and reads back what it left
// behind: the two addresses it holds, the instance it registered or a flag on the social registry.
// Persistent data goes to a temporary directory of the test's own, set before the test body runs.
// Where an object has to disappear, one world step follows, and the result is checked only after
// it.
struct SyncSetupTest : testing_support::FrameworkRootFixture {
    testing_support::TempDir data;
    void SetUp() override { engine::Files::SetPersistentDataPath(data.path()); }
};

TEST_F(SyncSetupTest, AddressesComeFromThePreferencesElseTheBuildSettings) {
    // Both settings are in place before the root and the controller exist. No address preference
    // has been set yet, so the first controller takes its two addresses from here.
    config.settings = {cVNDatabaseController::kLoginServerSetting, "login.example.invalid/v2/login.php",
                       cVNDatabaseController::kDataServerSetting, "db.example.invalid"};
    CreateRoot();
    auto& built = engine::GameObject::Create("Sync");
    auto& fromSettings = built.AddComponent<cVNDatabaseController>();
    EXPECT_EQ(fromSettings.m_DatabaseLoginURL, "login.example.invalid/v2/login.php");
    EXPECT_EQ(fromSettings.m_DatabaseDataURL, "db.example.invalid");
    // The first controller has to be gone before the next is added, because a newcomer that finds
    // one already running removes itself. The step lets the destruction take effect.
    engine::Destroy(built);
    world.Step(1 / 60.f);

    // PREFS_DBACCESS fills the login address and PREFS_DBLOGIN the data address, so swapping the
    // two keys would fail both checks below.
    engine::PlayerPrefs::SetString("PREFS_DBACCESS", "127.0.0.1:4443/v2/login.php");
    engine::PlayerPrefs::SetString("PREFS_DBLOGIN", "127.0.0.1:4443");
    auto& fromPrefs = engine::GameObject::Create("Sync").AddComponent<cVNDatabaseController>();
    EXPECT_EQ(cVNDatabaseController::GetInstance(), &fromPrefs);
    EXPECT_EQ(fromPrefs.m_DatabaseLoginURL, "127.0.0.1:4443/v2/login.php");
    EXPECT_EQ(fromPrefs.m_DatabaseDataURL, "127.0.0.1:4443");
}

TEST_F(SyncSetupTest, SetAddressesAreUsedAndKeptForTheNextRun) {
    auto& sync = engine::GameObject::Create("Sync").AddComponent<cVNDatabaseController>();
    sync.SetLoginURL("10.0.0.1/v2/login.php");
    sync.SetDataURL("10.0.0.1");
    EXPECT_EQ(sync.m_DatabaseLoginURL, "10.0.0.1/v2/login.php");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // Closing after the save makes the reads below depend on what was stored, not on values still
    // held in memory.
    engine::PlayerPrefs::Close();
    EXPECT_EQ(engine::PlayerPrefs::GetString("PREFS_DBACCESS"), "10.0.0.1/v2/login.php");
    EXPECT_EQ(engine::PlayerPrefs::GetString("PREFS_DBLOGIN"), "10.0.0.1");
}

TEST_F(SyncSetupTest, ASecondControllerRemovesItself) {
    auto& first = engine::GameObject::Create("Sync").AddComponent<cVNDatabaseController>();
    // Held through a Ref, which can still be tested after the object has been destroyed; a plain
    // reference could not.
    engine::Ref<engine::GameObject> second = &engine::GameObject::Create("Sync2");
    second->AddComponent<cVNDatabaseController>();
    world.Step(1 / 60.f);
    EXPECT_EQ(cVNDatabaseController::GetInstance(), &first);
    EXPECT_FALSE(second) << "its object is gone";
}

TEST_F(SyncSetupTest, TheUploadControlAsksTheGamesRegistryOnlyWithASync) {
    auto& registry =
        engine::GameObject::Create("SocialPlayerManager").AddComponent<Varnel::VNSocial::cSocialPlayerManager>();
    auto& control = engine::GameObject::Create("Button").AddComponent<cDatabaseUpload>();
    control.TriggerDatabaseUpload();
    EXPECT_FALSE(registry.m_DatabaseUploadRequested) << "no sync to ask";
    engine::GameObject::Create("Sync").AddComponent<cVNDatabaseController>();
    // The same control is triggered twice, so the only difference from the first, ignored request
    // is that a controller now exists.
    control.TriggerDatabaseUpload();
    EXPECT_TRUE(registry.m_DatabaseUploadRequested);
}

}  // namespace
