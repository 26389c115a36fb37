/*
 * Checks that payloads survive serialization, in memory and through a component's save file, and
 * that the written bytes match stored fixtures. The parameterized tests run per payload name, with
 * Sample supplying the data and Dump turning results into comparable text. The file test also runs
 * with encryption off and on, and allows for the members that a component changes while saving or
 * loading. A last test loads a store with missing members after a restart of the world.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "modules/Save/cSaveDataSerializer.h"
#include "tests/framework/Helpers/TestTools.h"
#include "tests/modules/Save/SaveTestSupport.h"

namespace {

using namespace savetest;
using Varnel::SaveData::cSaveDataSerializer;

// The path lies in the source tree, so a rewrite of the fixtures changes the checked-in files, not
// copies in a build folder.
std::filesystem::path Fixture(const std::string& payloadName) {
    return std::filesystem::path(RB_SOURCE_DIR) / "tests/modules/Save/fixtures" / (payloadName + ".nrbf");
}

// What a component holds after saving and loading `sample` without a social-player registry: the
// statistics component starts every run afresh, and the scores component saves the registry's
// highest level, which is 0 without one.
std::string ExpectedAfterLoad(const std::string& payloadName) {
    auto sample = Sample(payloadName);
    // The cast gives null for other payloads, so each adjustment touches just its own class.
    if (auto* stats = dynamic_cast<Stats*>(sample.get())) stats->ResetTempStats(true);
    if (auto* scores = dynamic_cast<Scores*>(sample.get())) scores->m_HighestLevel = 0;
    return Dump(*sample);
}

// A new payload of the same class as the samples of that name.
std::unique_ptr<cSaveDataComponent::cSaveData> Fresh(const std::string& payloadName) {
    if (payloadName == "store") {
        auto store = std::make_unique<Store>();
        store->ResetToDefault();
        return store;
    }
    if (payloadName == "player") return Player::Create();
    if (payloadName == "stats") return Stats::Create();
    if (payloadName == "achievements") return Achievements::Create();
    // Any name not matched above ends here, as it does in Sample and ComponentFor, so a new
    // payload name needs a branch in each of them.
    return Scores::Create();
}

class SavePayloadRoundTrip : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { world.Start(); }
    SaveWorld world;
};

TEST_P(SavePayloadRoundTrip, BothReadersGiveBackEveryMember) {
    const auto sample = Sample(GetParam());
    const auto bytes = cSaveDataSerializer::Serialize(*sample);
    // The tolerant and the strict reader must agree on a stream whose classes are known; they
    // differ in what they do with an unknown one.
    EXPECT_EQ(Dump(*cSaveDataSerializer::DeserializeTolerant(bytes)), Dump(*sample));
    EXPECT_EQ(Dump(*cSaveDataSerializer::DeserializeStrict(bytes)), Dump(*sample));
    EXPECT_EQ(Dump(*cSaveDataComponent::cSaveData::DeepClone(*sample)), Dump(*sample));
}

class SaveFileRoundTrip : public ::testing::TestWithParam<std::tuple<const char*, bool>> {
protected:
    void SetUp() override { world.Start(); }
    SaveWorld world;
};

TEST_P(SaveFileRoundTrip, TheFileLoadsEqualMemberByMember) {
    const auto [payloadName, encrypted] = GetParam();
    cSaveDataComponent& component = ComponentFor(payloadName);
    const std::string fileName = "vnsvg01_" + component.SaveKey() + ".vng";
    component.m_UseEncryption = encrypted;
    component.SetSaveData(Sample(payloadName));
    component.SaveFile(fileName);
    const auto file = testtools::ReadBytes(world.folder() / fileName);
    // Serialized after SaveFile, not before, because saving can change the payload: the scores
    // sample goes in with a highest level of 17 and is written with 0. Bytes taken earlier would
    // not match the file.
    const auto plain = cSaveDataSerializer::Serialize(*component.SaveData());  // as BeforeSave left it
    if (encrypted) {
        // Encrypted content is checked by size alone: whole 16-byte blocks, and more bytes than
        // the plain form. The load below shows that it decrypts to the right members.
        EXPECT_EQ((file.size() - 16) % 16, 0u);
        EXPECT_GT(file.size(), plain.size());
    } else {
        EXPECT_EQ(file, plain);
    }
    component.SetSaveData(Fresh(payloadName));  // so the load must replace every member
    component.LoadFile(fileName);
    EXPECT_EQ(Dump(*component.SaveData()), ExpectedAfterLoad(payloadName));
}

// Five payload names times two encryption settings give ten tests.
INSTANTIATE_TEST_SUITE_P(Payloads, SaveFileRoundTrip,
                         ::testing::Combine(::testing::ValuesIn(kPayloadNames), ::testing::Bool()));

// The fixtures pin the byte layout that every stored save file depends on. After a deliberate
// change of the format, RB_UPDATE_SAVE_FIXTURES=1 rewrites them (and the peer tests must pass).
TEST_P(SavePayloadRoundTrip, TheWrittenBytesEqualTheGoldenFixture) {
    const auto bytes = cSaveDataSerializer::Serialize(*Sample(GetParam()));
    // Any value of the variable triggers the rewrite, even 0, since just its presence is tested.
    // The write comes before the read, so the same run then compares against the new file.
    if (std::getenv("RB_UPDATE_SAVE_FIXTURES") != nullptr) testtools::WriteBytes(Fixture(GetParam()), bytes);
    const auto golden = testtools::ReadBytes(Fixture(GetParam()));
    // Stops here with the path when the fixture has no bytes, before the strict reader is given an
    // empty stream.
    ASSERT_FALSE(golden.empty()) << Fixture(GetParam());
    EXPECT_EQ(testtools::Hex(bytes.data(), bytes.size()), testtools::Hex(golden.data(), golden.size()));
    EXPECT_EQ(Dump(*cSaveDataSerializer::DeserializeStrict(golden)), Dump(*Sample(GetParam())));
}

// Covers both TEST_P bodies of this suite, including the one defined further up.
INSTANTIATE_TEST_SUITE_P(Payloads, SavePayloadRoundTrip, ::testing::ValuesIn(kPayloadNames));

TEST(StorePayloadLoad, MissingMembersAreCreatedAndBalancesReadAreKept) {
    SaveWorld world;
    world.Start();
    auto partial = std::make_unique<Store>();
    // Just the currencies exist, with one balance; the other four members stay null and are saved
    // that way.
    partial->m_VurnStoreCurrencies.emplace();
    (*partial->m_VurnStoreCurrencies)["currency_gems"] = 5;
    cSaveDataComponent& store = ComponentFor("store");
    store.SetSaveData(std::move(partial));
    store.SaveFile("vnsvg01_VurnStore.vng");
    world.Restart();
    // The component is looked up again because the reference taken above belonged to the world
    // that Restart destroyed.
    const Store& loaded = static_cast<const Store&>(*ComponentFor("store").SaveData());
    // The balance of 5 from the file must win over a default, while the two currencies the file
    // lacks are added.
    EXPECT_EQ(loaded.GetCurrency("currency_gems"), 5);
    EXPECT_TRUE(loaded.HaveCurrency("currency_stars"));
    EXPECT_TRUE(loaded.HaveCurrency("currency_gems_starting"));
    EXPECT_TRUE(loaded.m_VurnStoreInventory && loaded.m_VurnStoreUpgrades && loaded.m_VurnStoreCategories &&
                loaded.m_VurnStorePendingPurchases);
}

}  // namespace
