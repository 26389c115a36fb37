/*
 * Drives the save manager with recording components and checks the order of hooks and events, the
 * file names, the version counter and the refusal of bad keys. Hooks and manager events write into
 * one shared journal, so a single list shows their relative order. Build puts the manager and its
 * recorders on one object and runs one frame, in which the key check and the first load happen.
 * NewWorld stands for a new process over the same folder, so a test calls it and then Build again
 * to see what an earlier run left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "framework/Runtime/KelvaneMain.h"
#include "modules/Save/cSaveDataManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "tests/framework/Helpers/TestTools.h"
#include "tests/modules/Save/SaveTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace savetest;
using engine::PlayerPrefs;

// One journal serves all tests and worlds, so SetUp clears it, and a test clears it again when
// earlier steps would blur the expected list.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A save component that writes every hook it receives into the journal.
class Recorder : public cSaveDataComponent {
public:
    // The payload exists from construction on, so a recorder can be saved even when no file was
    // loaded.
    Recorder() { m_SaveData = Scores::Create(); }
    const serialization::BoundType& PayloadType() const override { return Scores::StaticType(); }
    void FileNotFound() override { Note("FileNotFound"); }
    void BeforeLoad() override { Note("BeforeLoad"); }
    void AfterLoad() override { Note("AfterLoad"); }
    void BeforeSave() override { Note("BeforeSave"); }
    void AfterSave() override { Note("AfterSave"); }
    void BeforeDelete() override { Note("BeforeDelete"); }
    void AfterDelete() override { Note("AfterDelete"); }
    // The recorder takes ownership of the loaded payload, so references obtained from Payload()
    // before a load must not be used after it.
    void ObjectToSaveData(std::unique_ptr<cSaveData> obj) override {
        m_SaveData = std::move(obj);
        Note("ObjectToSaveData");
    }
    // The cast is unchecked and relies on PayloadType() naming Scores for whatever is loaded.
    Scores& Payload() const { return static_cast<Scores&>(*m_SaveData); }

private:
    // The key is read when the hook runs, because Build assigns it only after the component was
    // created.
    void Note(const std::string& hook) { Journal().push_back(hook + " " + SaveKey()); }
};

class SaveDataManagerTest : public ::testing::Test {
protected:
    // The folder and the game ID are in place before the first world exists. Preferences are
    // closed so that the next access opens the database in this test's folder and not one left
    // open by an earlier test.
    void SetUp() override {
        engine::Files::SetPersistentDataPath(dir.path());
        PlayerPrefs::Close();
        Kelvane::Base::Runtime::KelvaneMain::SetUniqueGameIDFor(kBundleIdentifier);
        Journal().clear();
        NewWorld();
    }
    void TearDown() override {
        world.reset();
        PlayerPrefs::Close();
    }

    // Tears the old world down before making the next one, with the preferences closed in between
    // so that they are read from disk again. The pointers in recorders belong to the old world and
    // stay unusable until Build refills them.
    void NewWorld() {
        world.reset();
        PlayerPrefs::Close();
        // A torn-down world resets the folders with the other static state, as a new process has them.
        engine::Files::SetPersistentDataPath(dir.path());
        world.emplace();
        // The handlers are added for every world, since the teardown drops the earlier ones with
        // the other static state.
        cSaveDataManager::OnGameDataLoaded.Add([] { Journal().push_back("OnGameDataLoaded"); });
        cSaveDataManager::OnGameDataStart.Add([] { Journal().push_back("OnGameDataStart"); });
        cSaveDataManager::OnGameDataSaved.Add([] { Journal().push_back("OnGameDataSaved"); });
    }

    // The manager and one recorder per key on one object, then one frame.
    cSaveDataManager& Build(const std::vector<std::string>& keys) {
        auto& object = engine::GameObject::Create("SaveDataManager");
        auto& manager = object.AddComponent<cSaveDataManager>();
        recorders.clear();
        for (const std::string& key : keys) {
            recorders.push_back(&object.AddComponent<Recorder>());
            // The key is set after AddComponent but before the frame below, because the manager
            // checks the keys and loads during that frame.
            recorders.back()->m_SaveKey = key;
        }
        world->Step(1.f / 60.f);
        return manager;
    }

    std::set<std::string> FilesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(entry.path().filename());
        // The preferences' database and its write-ahead log beside it.
        for (const char* prefs : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"}) names.erase(prefs);
        return names;
    }

    testing_support::TempDir dir;
    std::optional<engine::World> world;
    std::vector<Recorder*> recorders;
};

TEST_F(SaveDataManagerTest, FirstStartTellsEachComponentItsFileIsMissingThenRaisesLoadedThenStartOnce) {
    Build({"a", "b"});
    // Build has already run the first frame; this second one would show a start event that is
    // raised again.
    world->Step(1.f / 60.f);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"FileNotFound a", "FileNotFound b", "OnGameDataLoaded", "OnGameDataStart"}));
    EXPECT_TRUE(cSaveDataManager::OnGameDataStart.Empty());
}

TEST_F(SaveDataManagerTest, ExistingFilesLoadInComponentOrderBeforeTheEvents) {
    cSaveDataManager& manager = Build({"a", "b"});
    recorders[1]->Payload().m_HighestLevel = 12;
    manager.SaveGame();
    NewWorld();
    // The save above wrote its own hooks into the journal, and only those of the second start are
    // wanted. The manager reference from the first Build is no longer valid here.
    Journal().clear();
    Build({"a", "b"});
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"BeforeLoad a", "ObjectToSaveData a", "AfterLoad a", "BeforeLoad b",
                                        "ObjectToSaveData b", "AfterLoad b", "OnGameDataLoaded", "OnGameDataStart"}));
    EXPECT_EQ(recorders[1]->Payload().m_HighestLevel, 12);
}

TEST_F(SaveDataManagerTest, FilesArePrefixUnderscoreKeyDotExtensionAndNothingElseIsLeft) {
    cSaveDataManager& manager = Build({"a", "Player"});
    manager.SaveGame();
    EXPECT_EQ(FilesInFolder(), (std::set<std::string>{"vnsvg01_a.vng", "vnsvg01_Player.vng"}));
    EXPECT_EQ(manager.GetFileName(*recorders[1]), "vnsvg01_Player.vng");
    // The name is put together on each call, so changed fields count at once: "p", "_", "a" and
    // ".x" give p_a.x.
    manager.m_SaveFilePrefix = "p";
    manager.m_FileExtension = "x";
    EXPECT_EQ(manager.GetFileName(*recorders[0]), "p_a.x");
}

TEST_F(SaveDataManagerTest, OnlyAFullSaveRaisesTheCounterAndCommitsIt) {
    cSaveDataManager& manager = Build({"a", "b"});
    EXPECT_TRUE(PlayerPrefs::HasKey("savedata_ver"));
    EXPECT_EQ(manager.GetSaveDataVersion(), 0);
    manager.SaveGame();
    manager.SaveGame();
    // Saving one component, by reference or by key, leaves the counter alone and raises no saved
    // event. Two full saves and two single ones therefore end at 2.
    manager.SaveGame(*recorders[0]);
    manager.SaveGame("b");
    EXPECT_EQ(manager.GetSaveDataVersion(), 2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "OnGameDataSaved"), 2);
    // Closing drops the open database, so the 2 read next comes from disk and proves the commit.
    PlayerPrefs::Close();  // what was committed survives
    EXPECT_EQ(PlayerPrefs::GetInt("savedata_ver"), 2);
    NewWorld();
    EXPECT_EQ(Build({"a", "b"}).GetSaveDataVersion(), 2);
}

TEST_F(SaveDataManagerTest, SavingOneComponentByKeyWritesOnlyItsFile) {
    cSaveDataManager& manager = Build({"a", "b"});
    EXPECT_EQ(manager.GetSaveDataComponent("b"), recorders[1]);
    EXPECT_EQ(manager.GetSaveDataComponent("c"), nullptr);
    // No component has the key c, and the call is ignored without creating a file.
    manager.SaveGame("c");
    manager.SaveGame("b");
    EXPECT_EQ(FilesInFolder(), (std::set<std::string>{"vnsvg01_b.vng"}));
    Journal().clear();
    // Only b was saved, so a reports a missing file. Loading by key runs the component's hooks but
    // raises neither the loaded nor the start event.
    manager.LoadSaveGame("a");
    manager.LoadSaveGame("b");
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"FileNotFound a", "BeforeLoad b", "ObjectToSaveData b", "AfterLoad b"}));
}

TEST_F(SaveDataManagerTest, DeleteSaveRemovesEveryFileBetweenItsHooks) {
    cSaveDataManager& manager = Build({"a", "b"});
    manager.SaveGame();
    Journal().clear();
    manager.DeleteSave();
    EXPECT_TRUE(FilesInFolder().empty());
    // Each component finishes its deletion before the next one begins, and no manager event is
    // raised.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"BeforeDelete a", "AfterDelete a", "BeforeDelete b", "AfterDelete b"}));
}

struct KeyCase {
    std::vector<std::string> keys;
    std::string error;
};

// Joins the manager fixture with a parameter, so each bad set of keys can use Build and NewWorld
// like the other tests.
class SaveKeyCheckTest : public SaveDataManagerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SaveKeyCheckTest, FailingKeysLoadNothingRaiseNothingAndRefuseEverySave) {
    // Files of an earlier, valid set of components hold the player's progress.
    Build({"a", "b"}).SaveGame();
    const auto before = testtools::ReadBytes(dir.path() / "vnsvg01_a.vng");
    NewWorld();
    Journal().clear();
    // The capture has to exist before Build, because the key check logs during Build's frame.
    testing_support::LogCapture log;
    cSaveDataManager& manager = Build(GetParam().keys);
    // One message is expected even for two empty keys, so the check reports the first problem and
    // stops.
    EXPECT_EQ(log.Count(GetParam().error), 1);
    EXPECT_TRUE(Journal().empty()) << Journal().front();

    // The first recorder has the key a in every case, and its file exists. A save that slipped
    // through would write the 99 and change the bytes compared below.
    recorders[0]->Payload().m_HighestLevel = 99;
    manager.SaveGame();
    manager.SaveGame(*recorders[0]);
    EXPECT_EQ(log.Count("cSaveDataManager.SaveGame refused"), 2);
    EXPECT_EQ(testtools::ReadBytes(dir.path() / "vnsvg01_a.vng"), before);
    // The 1 comes from the valid save at the top; refused saves do not count.
    EXPECT_EQ(manager.GetSaveDataVersion(), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, SaveKeyCheckTest,
                         ::testing::Values(KeyCase{{"a", "b", "a"},
                                                   "A duplicate save game component with game key a has been found"},
                                           KeyCase{{"a", ""}, "Save Data must have a key set"},
                                           KeyCase{{"a", "", ""}, "Save Data must have a key set"}));

TEST_F(SaveDataManagerTest, AFailedWriteStopsTheFullSaveAndKeepsTheOldFile) {
    cSaveDataManager& manager = Build({"a", "b", "c"});
    manager.SaveGame();
    const auto oldC = testtools::ReadBytes(dir.path() / "vnsvg01_c.vng");
    // A folder that is not empty cannot be replaced by a file.
    std::filesystem::remove(dir.path() / "vnsvg01_b.vng");
    std::filesystem::create_directories(dir.path() / "vnsvg01_b.vng" / "blocker");
    // The changed payload makes c's file differ if it were written, so equal bytes below prove
    // that the save stopped at b.
    recorders[2]->Payload().m_HighestLevel = 5;
    Journal().clear();
    testing_support::LogCapture log;
    EXPECT_THROW(manager.SaveGame(), std::runtime_error);
    EXPECT_EQ(log.Count("cSaveDataComponent.SaveFile( vnsvg01_b.vng ) failed with: "), 1);
    // The write of b throws before its AfterSave, and c is never reached. a has already been
    // written by then: a failed full save is not rolled back.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"BeforeSave a", "AfterSave a", "BeforeSave b"}));
    EXPECT_EQ(testtools::ReadBytes(dir.path() / "vnsvg01_c.vng"), oldC);
    // The counter rises after all files are written, so it still shows the one complete save.
    EXPECT_EQ(manager.GetSaveDataVersion(), 1);
}

}  // namespace
