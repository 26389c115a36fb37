/*
 * Checks that the game and a separate Mono program can read each other's save files. The fixture
 * starts a world and compiles the peer into a subfolder of the world's data folder; both sides
 * then work on the same files, and their contents are compared as Dump text. Plain and encrypted
 * files are tried in both directions, and the stored fixtures are read by the peer. The last two
 * tests have the peer rename a class, to show how a plain and an encrypted file differ when a
 * class is unknown.
 */
#include <gtest/gtest.h>

#include "tests/modules/Save/SaveTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace savetest;

// The save files against Mono's binary formatter with classes of the same names and members
// (tests/peers/SavePeer.cs): each side reads what the other writes, member by member.
class SavePeerInterop : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        // The folder must exist before the peer is built, because its constructor has the compiler
        // write the program there.
        std::filesystem::create_directories(world.folder() / "peer");
        peer.emplace(world.folder() / "peer");
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // peer without checking it.
        ASSERT_TRUE(peer->ok()) << peer->error();
    }

    // What the game holds after loading a file of `payloadName`'s sample.
    static std::string ExpectedAfterLoad(const std::string& payloadName) {
        // The highest level of the scores stays at 17 here, because the peer writes the file and
        // no component changes the payload before it is saved.
        auto sample = Sample(payloadName);
        if (auto* stats = dynamic_cast<Stats*>(sample.get())) stats->ResetTempStats(true);
        return Dump(*sample);
    }

    std::string FileName(const std::string& payloadName) { return "vnsvg01_" + KeyFor(payloadName) + ".vng"; }

    SaveWorld world;
    // Optional because the peer can be built only after SetUp has made its folder.
    std::optional<MonoPeer> peer;
};

TEST_F(SavePeerInterop, ThePeerReadsEveryFileTheGameWrites) {
    for (const std::string payloadName : kPayloadNames) {
        for (bool encrypted : {false, true}) {
            SCOPED_TRACE(payloadName + (encrypted ? " encrypted" : " plain"));
            cSaveDataComponent& component = ComponentFor(payloadName);
            component.m_UseEncryption = encrypted;
            component.SetSaveData(Sample(payloadName));
            component.SaveFile(FileName(payloadName));
            // Dumped after SaveFile, since saving may change the payload. For scores the file
            // holds a highest level of 0, not the sample's 17.
            const std::string written = Dump(*component.SaveData());
            std::string error;
            const auto dump = peer->Read(payloadName, world.folder() / FileName(payloadName), encrypted, &error);
            ASSERT_TRUE(dump) << error;
            EXPECT_EQ(*dump, written);
        }
    }
}

TEST_F(SavePeerInterop, TheGameReadsEveryFileThePeerWrites) {
    testing_support::LogCapture log;
    for (const std::string payloadName : kPayloadNames) {
        for (bool encrypted : {false, true}) {
            SCOPED_TRACE(payloadName + (encrypted ? " encrypted" : " plain"));
            cSaveDataComponent& component = ComponentFor(payloadName);
            component.m_UseEncryption = encrypted;
            // The peer builds its file from the dump text, so no bytes written by the game take
            // part. An empty result means success; otherwise the peer's output shows up in the
            // failure message.
            ASSERT_EQ(
                peer->Write(payloadName, Dump(*Sample(payloadName)), world.folder() / FileName(payloadName), encrypted),
                "");
            component.LoadFile(FileName(payloadName));
            EXPECT_EQ(Dump(*component.SaveData()), ExpectedAfterLoad(payloadName));
        }
    }
    // A failed load logs a line naming LoadFile, as the last test shows, so its absence means that
    // none of the loads failed.
    EXPECT_FALSE(log.Contains("LoadFile"));
}

TEST_F(SavePeerInterop, ThePeerReadsTheGoldenFixtures) {
    for (const std::string payloadName : kPayloadNames) {
        // Fixtures hold the serialized bytes without encryption, and no component touched them, so
        // they must equal the unadjusted sample.
        const auto fixture =
            std::filesystem::path(RB_SOURCE_DIR) / "tests/modules/Save/fixtures" / (payloadName + ".nrbf");
        std::string error;
        const auto dump = peer->Read(payloadName, fixture, false, &error);
        ASSERT_TRUE(dump) << error;
        EXPECT_EQ(*dump, Dump(*Sample(payloadName))) << payloadName;
    }
}

// Has the form "old=new". The peer writes the store's categories under the new name, which the
// game has no class for.
constexpr const char* kLegacyRename =
    "cSaveDataComponent_VurnStore+cVurnStoreStrStr=cSaveDataComponent_VurnStore+cVurnStoreLegacyCategories";

TEST_F(SavePeerInterop, AnUnknownClassInAPlainFileReadsAsNullAndTheRestLoads) {
    cSaveDataComponent& store = ComponentFor("store");
    store.m_UseEncryption = false;
    ASSERT_EQ(peer->Write("store", Dump(*SampleStore()), world.File("VurnStore"), false, kLegacyRename), "");
    // Capture starts just before the load, so the count of exactly one line below covers the load
    // alone.
    testing_support::LogCapture log;
    store.LoadFile(FileName("store"));
    EXPECT_EQ(log.Count("SaveData unknown type: cSaveDataComponent_VurnStore+cVurnStoreLegacyCategories"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    auto expected = SampleStore();
    // An empty dictionary dumps as "{}" and a null one as "~", so the comparison would fail
    // without this.
    expected->m_VurnStoreCategories.emplace();  // null in the file, created empty by the fix-up
    EXPECT_EQ(Dump(*store.SaveData()), Dump(*expected));
    EXPECT_TRUE(std::filesystem::exists(world.File("VurnStore")));
}

TEST_F(SavePeerInterop, AnUnknownClassFailsAnEncryptedFileWhichIsSetAside) {
    cSaveDataComponent& store = ComponentFor("store");
    // Relies on encryption being on by default for this component, and stops if that changes.
    ASSERT_TRUE(store.m_UseEncryption);
    const std::string before = Dump(*store.SaveData());
    ASSERT_EQ(peer->Write("store", Dump(*SampleStore()), world.File("VurnStore"), true, kLegacyRename), "");
    testing_support::LogCapture log;
    store.LoadFile(FileName("store"));
    EXPECT_EQ(log.Count("cSaveDataComponent.LoadFile( vnsvg01_VurnStore.vng ) failed with: Unable to find type "
                        "cSaveDataComponent_VurnStore+cVurnStoreLegacyCategories"),
              1);
    // The tolerant reading of plain files logs this line; its absence shows that the encrypted
    // file was refused as a whole instead of being loaded in part.
    EXPECT_FALSE(log.Contains("SaveData unknown type"));
    EXPECT_EQ(Dump(*store.SaveData()), before);
    EXPECT_FALSE(std::filesystem::exists(world.File("VurnStore")));
    // The refused file is kept under an added .bad ending, and its old name is free for the next
    // save.
    EXPECT_TRUE(std::filesystem::exists(world.folder() / "vnsvg01_VurnStore.vng.bad"));
}

}  // namespace
