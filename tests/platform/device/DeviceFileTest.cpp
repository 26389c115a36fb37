#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/device/CallRecord.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Files.h"
#include "platform/engine/World.h"
#include "platform/purchasing/SimulatedStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using device::DeviceFile;
using device::DeviceFileError;
using purchasing::SimulatedStore;
using purchasing::StoreMode;

TEST(DeviceFileTest, AFileThatIsNotOneObjectStopsTheRunNamingFileAndFault) {
    testing_support::TempDir dir;
    const auto file = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / name) << text;
        return dir.path() / name;
    };
    struct Case {
        std::filesystem::path path;
        const char* fault;
    };
    const Case cases[] = {
        {dir.path() / "missing.json", ": cannot be read"},
        {dir.path(), ": is a folder, not a device file"},
        {file("broken.json", "{\"purchasing\":"), ": is not JSON"},
        {file("list.json", "[{\"purchasing\":{}}]"), ": is not one JSON object with a key per stand-in"},
    };
    for (const Case& c : cases) {
        try {
            DeviceFile::Load(c.path);
            ADD_FAILURE() << c.path << " was accepted";
        } catch (const DeviceFileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("--device " + c.path.string() + c.fault, 0), 0u) << e.what();
        }
    }
}

TEST(DeviceFileTest, UnknownKeysAreLoggedOnceAndABadValueKeepsItsStandInsDefaults) {
    engine::World world;
    testing_support::LogCapture log;
    DeviceFile::Apply(R"({"torch": {}, "purchasing": {"mode": "defer", "frames": 0}})", "d.json");
    EXPECT_EQ(log.Count("--device d.json: unknown key \"torch\" ignored"), 1);
    EXPECT_EQ(log.Count("--device d.json: \"purchasing\": \"frames\" must be a whole number from 1 to 100000; its "
                        "defaults are kept"),
              1);
    EXPECT_EQ(SimulatedStore::settings().mode, StoreMode::Complete);
    EXPECT_EQ(SimulatedStore::settings().answerFrames, 30);

    DeviceFile::Apply(R"({"purchasing": {"mode": "fail", "products": {"kvr_noads": "defer"}, "frames": 5}})", "d.json");
    EXPECT_EQ(SimulatedStore::settings().mode, StoreMode::Fail);
    EXPECT_EQ(SimulatedStore::settings().products.at("kvr_noads"), StoreMode::Defer);
    EXPECT_EQ(SimulatedStore::settings().answerFrames, 5);
}

TEST(DeviceFileTest, ThePurchasingValueIsCheckedWhole) {
    const char* bad[] = {
        R"("complete")",
        R"({"mode": "sometimes"})",
        R"({"mode": 1})",
        R"({"products": ["kvr_noads"]})",
        R"({"products": {"kvr_noads": "maybe"}})",
        R"({"frames": 2.5})",
        R"({"speed": 1})",
    };
    for (const char* text : bad)
        EXPECT_THROW(SimulatedStore::ParseSettings(nlohmann::json::parse(text)), std::invalid_argument) << text;
    EXPECT_EQ(SimulatedStore::ParseSettings(nlohmann::json::parse(R"({"mode": "unavailable"})")).mode,
              StoreMode::Unavailable);
}

TEST(DeviceFileTest, AStandInRecordsEachCallAsOneLineInItsOwnFile) {
    testing_support::TempDir dir;
    engine::World world;
    engine::Files::SetPersistentDataPath(dir.path());
    world.Step(1.f / 60.f);
    device::CallRecord::Append("purchasing", "InitiatePurchase", {"kvr_noads"});
    world.Step(1.f / 60.f);
    device::CallRecord::Append("purchasing", "RestoreTransactions", nlohmann::ordered_json::array());
    const auto text = engine::Files::ReadText(dir.path() / "device" / "purchasing.jsonl");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
              "{\"frame\":1,\"call\":\"InitiatePurchase\",\"args\":[\"kvr_noads\"]}\n"
              "{\"frame\":2,\"call\":\"RestoreTransactions\",\"args\":[]}\n");
}

}  // namespace
