/*
 * Tests the two edges of the save code: how it treats class names and payloads it does not know,
 * and how a save component exchanges its payload with a cloud dictionary. The first tests drive
 * the binder, the surrogate selector and both readers directly, without a world. The
 * CloudSyncHooks tests start a SaveWorld and use its player component: Uploaded puts the sample
 * into a dictionary and empties the component again, so a later download has a visible effect.
 * Payloads are compared by their Dump text.
 */
#include <gtest/gtest.h>

#include "framework/Helpers/Base64.h"
#include "modules/Save/cSaveDataSerializer.h"
#include "modules/Save/cSaveDataTypes.h"
#include "modules/Save/cSaveDataUnknownBinder.h"
#include "modules/Save/cSaveDataUnknownSurrogateSelector.h"
#include "modules/Save/cSaveDataUnknownType.h"
#include "platform/serialization/Graph.h"
#include "platform/serialization/ListForm.h"
#include "platform/serialization/NrbfWriter.h"
#include "tests/modules/Save/SaveTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace savetest;
using Varnel::SaveData::cSaveDataSerializer;
using Varnel::SaveData::cSaveDataTypes;
using Varnel::SaveData::cSaveDataUnknownBinder;
using Varnel::SaveData::cSaveDataUnknownSurrogateSelector;
using Varnel::SaveData::cSaveDataUnknownType;

TEST(SaveUnknownTypes, TheBinderFindsOurClassesByNameAloneAndLogsTheRest) {
    testing_support::LogCapture log;
    cSaveDataUnknownBinder binder;
    // A foreign library name does not stop the lookup, because the class name alone decides.
    EXPECT_EQ(binder.BindToType("Some.Other.Library", "cSaveDataComponent_Player+cSaveDataPlayer"),
              &Player::StaticType());
    EXPECT_EQ(binder.BindToType("", "Point3"), cSaveDataTypes::Registry().FindByName("Point3"));
    // Checked before the next lookup, since an unknown name adds an error line to the same
    // capture.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(binder.BindToType(cSaveDataTypes::kLibrary, "cOldPayload"), &cSaveDataUnknownType::StaticType());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].message, "SaveData unknown type: cOldPayload");
    EXPECT_EQ(log.lines()[0].type, engine::LogType::Error);
}

TEST(SaveUnknownTypes, TheSelectorIsItsOwnSurrogateForTheUnknownTypeOnly) {
    cSaveDataUnknownSurrogateSelector selector;
    serialization::ISurrogateSelector* chosen = nullptr;
    EXPECT_EQ(selector.GetSurrogate(&cSaveDataUnknownType::StaticType(), chosen), &selector);
    EXPECT_EQ(chosen, &selector);
    // Cleared again because the first call left it at &selector; without this the null check below
    // could not tell what the second call did.
    chosen = nullptr;
    EXPECT_EQ(selector.GetSurrogate(&Player::StaticType(), chosen), nullptr);
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(selector.GetNextSelector(), nullptr);

    // Both nodes share this class info, so the type pointer is the one thing that differs and must
    // decide the result.
    static const serialization::ClassInfo info{"X", "L", {}, {}};
    serialization::Graph graph;
    serialization::Node& unknown = graph.AddClass(info);
    unknown.type = &cSaveDataUnknownType::StaticType();
    serialization::Node& known = graph.AddClass(info);
    known.type = &Player::StaticType();
    // An object of the unknown type is replaced by null, while an object of a known type comes
    // back as the same node.
    EXPECT_EQ(selector.SetObjectData(unknown, &selector), nullptr);
    EXPECT_EQ(selector.SetObjectData(known, &selector), &known);
}

TEST(SaveUnknownTypes, OnlyPayloadClassesAreReadAsPayloads) {
    serialization::Graph graph;
    // A list of ints is a well-formed stream whose root is not a save payload. Both readers must
    // answer null for it, not hand back an object of another class.
    const std::vector<std::int32_t> items{1, 2};
    serialization::Node& list = serialization::ListForm::Build(graph, std::span<const std::int32_t>(items));
    const auto bytes = serialization::NrbfWriter::Write(graph, list);
    EXPECT_EQ(cSaveDataSerializer::DeserializeStrict(bytes), nullptr);
    EXPECT_EQ(cSaveDataSerializer::DeserializeTolerant(bytes), nullptr);
}

class CloudSyncHooks : public ::testing::Test {
protected:
    // The world starts first because player() dereferences a pointer held by Main.
    void SetUp() override {
        world.Start();
        player().m_DBSyncKey = "player";
        player().m_DataSyncType = cSaveDataComponent::eDataSyncType::SERIALIZE_WHOLE_CLASS;
    }
    cSaveDataComponent& player() { return ComponentFor("player"); }
    // Leaves the component on a new payload, not on the sample it uploaded. The dictionary is then
    // the one place that still holds the sample.
    cSaveDataComponent::SyncDictionary Uploaded() {
        player().SetSaveData(SamplePlayer());
        cSaveDataComponent::SyncDictionary dict;
        player().OnDatabaseUploadGameData(&dict);
        player().SetSaveData(cSaveDataComponent_Player::cSaveDataPlayer::Create());
        return dict;
    }
    SaveWorld world;
};

TEST_F(CloudSyncHooks, AnUploadAddsThePayloadAsBase64UnderItsKey) {
    const auto dict = Uploaded();
    ASSERT_EQ(dict.count("player"), 1u);
    EXPECT_EQ(Dump(*cSaveDataComponent::DeserializeObjectFromString(dict.at("player"))), Dump(*SamplePlayer()));
    // With an empty sync key there is no entry to write under, so the upload leaves the dictionary
    // as it was.
    player().m_DBSyncKey.clear();
    cSaveDataComponent::SyncDictionary none;
    player().OnDatabaseUploadGameData(&none);
    EXPECT_TRUE(none.empty());
}

TEST_F(CloudSyncHooks, ADownloadReplacesAtOnceOrWhenAsked) {
    const auto dict = Uploaded();
    // In this mode a download is held beside the current payload: the flag turns true but the data
    // stays unchanged until the replacement is asked for, which also clears the flag.
    player().m_DataSyncReceivedAction = cSaveDataComponent::eDataSyncReceivedAction::REPLACE_DATA_WHEN_REQUESTED;
    player().OnDatabaseDownloadGameData(&dict);
    EXPECT_TRUE(player().HasDataBeenDownloaded());
    EXPECT_NE(Dump(*player().SaveData()), Dump(*SamplePlayer()));
    player().ReplaceSaveDataWithDownloadedData();
    EXPECT_FALSE(player().HasDataBeenDownloaded());
    EXPECT_EQ(Dump(*player().SaveData()), Dump(*SamplePlayer()));

    // The first half ended with the sample in place, so the component is emptied again; otherwise
    // the last comparison would hold even if the download did nothing.
    player().SetSaveData(cSaveDataComponent_Player::cSaveDataPlayer::Create());
    player().m_DataSyncReceivedAction = cSaveDataComponent::eDataSyncReceivedAction::REPLACE_DATA_IMMEDIATLY;
    player().OnDatabaseDownloadGameData(&dict);
    EXPECT_EQ(Dump(*player().SaveData()), Dump(*SamplePlayer()));
}

TEST_F(CloudSyncHooks, DownloadsOfOtherClassesOrBrokenTextChangeNothing) {
    player().m_DataSyncReceivedAction = cSaveDataComponent::eDataSyncReceivedAction::REPLACE_DATA_IMMEDIATLY;
    const std::string before = Dump(*player().SaveData());
    const std::string scores = cSaveDataComponent::SerializeObjectToString(*SampleScores());
    // Three ways to fail: a valid payload of the wrong class, text with characters outside the
    // Base64 alphabet, and Base64 text far too short to hold a payload. Immediate replacement is
    // switched on, so a wrongly accepted download would show in the dump at once.
    for (const std::string& text : {scores, std::string("not base64!"), std::string("AAEAAAD/////")}) {
        const cSaveDataComponent::SyncDictionary dict{{"player", text}};
        player().OnDatabaseDownloadGameData(&dict);
        // The scores text encodes an array of at least 1000 numbers, so the message is cut to its
        // first 20 characters.
        EXPECT_EQ(Dump(*player().SaveData()), before) << text.substr(0, 20);
    }
    EXPECT_EQ(player().GetXMLSerialisationString(), "Can't get xml serialsation in non editor builds");
}

}  // namespace
