/*
 * Feeds damaged player files to the loading code and checks that the game keeps running and the
 * damaged bytes survive. Each case makes its damage from a good payload, in plain form and as the
 * file on disk, and says whether the component reads with encryption. The main test writes a good
 * file, replaces it with the damaged bytes, loads it and saves again. A last test damages the
 * stats file and restarts the whole game.
 */
#include <gtest/gtest.h>

#include <random>

#include "framework/Crypto/StreamEncryption.h"
#include "modules/Save/cSaveDataSerializer.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/framework/Helpers/TestTools.h"
#include "tests/modules/Save/SaveTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace savetest;
using Varnel::SaveData::cSaveDataSerializer;

std::vector<std::uint8_t> PlayerBytes() { return cSaveDataSerializer::Serialize(*SamplePlayer()); }

std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& plain, std::uint8_t keyByte) {
    return Kelvane::Crypto::StreamEncryption::Encrypt(std::vector<std::uint8_t>(32, keyByte), plain);
}

// The fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::vector<std::uint8_t> Random(std::size_t n) {
    std::mt19937 rng(7);
    std::vector<std::uint8_t> out(n);
    for (auto& b : out) b = static_cast<std::uint8_t>(rng());
    return out;
}

// Each case gets both good forms and uses the one it needs; the lambdas capture nothing, so they
// convert to this plain function pointer.
struct DamageCase {
    const char* name;
    bool encrypted;
    std::vector<std::uint8_t> (*bytes)(const std::vector<std::uint8_t>& goodPlain,
                                       const std::vector<std::uint8_t>& goodFile);
};

const DamageCase kCases[] = {
    {"empty plain", false, [](auto&, auto&) { return std::vector<std::uint8_t>{}; }},
    {"truncated plain", false,
     [](auto& plain, auto&) { return std::vector<std::uint8_t>(plain.begin(), plain.begin() + plain.size() / 2); }},
    {"random plain", false, [](auto&, auto&) { return Random(900); }},
    {"other payload class", false, [](auto&, auto&) { return cSaveDataSerializer::Serialize(*SampleScores()); }},
    {"plain file read as encrypted", true, [](auto& plain, auto&) { return plain; }},
    {"ten encrypted bytes", true,
     [](auto&, auto& file) { return std::vector<std::uint8_t>(file.begin(), file.begin() + 10); }},
    {"truncated encrypted", true,
     [](auto&, auto& file) { return std::vector<std::uint8_t>(file.begin(), file.begin() + 16 + 160); }},
    {"random encrypted", true, [](auto&, auto&) { return Random(16 + 64 * 16); }},
    {"encrypted under another key", true, [](auto& plain, auto&) { return Encrypt(plain, 0x5a); }},
};

class SaveFileDamage : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override { world.Start(); }
    SaveWorld world;
};

// A damaged file is logged once, the payload the component had stays, AfterLoad still runs, and
// the file is set aside so that the next save cannot replace the only copy of it.
TEST_P(SaveFileDamage, IsLoggedKeptAsideAndLeavesThePreviousPayload) {
    cSaveDataComponent& player = ComponentFor("player");
    // The flag is set before the good file is written, so writing and reading agree and the damage
    // is the one thing wrong.
    player.m_UseEncryption = GetParam().encrypted;
    const std::string path = world.File("Player").string();
    player.SetSaveData(SamplePlayer());
    player.SaveFile("vnsvg01_Player.vng");
    const auto damaged = GetParam().bytes(PlayerBytes(), testtools::ReadBytes(path));
    testtools::WriteBytes(path, damaged);
    // The component now holds a default payload while the good file held the sample, so values
    // leaking in from a partly read file would change the dump.
    player.SetSaveData(cSaveDataComponent_Player::cSaveDataPlayer::Create());
    const std::string before = Dump(*player.SaveData());
    // With the key removed, its presence after the load can come only from this call of LoadFile.
    engine::PlayerPrefs::DeleteKey("FirstBootTime");

    testing_support::LogCapture log;
    player.LoadFile("vnsvg01_Player.vng");
    EXPECT_EQ(log.Count("cSaveDataComponent.LoadFile( vnsvg01_Player.vng ) failed with: "), 1);
    EXPECT_EQ(Dump(*player.SaveData()), before);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("FirstBootTime"));  // AfterLoad ran
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(testtools::ReadBytes(path + ".bad"), damaged);

    // The full save creates a fresh player file under the usual name, and the copy set aside must
    // keep its exact bytes.
    world.Manager().SaveGame();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(testtools::ReadBytes(path + ".bad"), damaged);
}

INSTANTIATE_TEST_SUITE_P(Files, SaveFileDamage, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    // Test names may hold only letters, digits and underscores, so "empty plain" becomes
    // empty_plain. The cast is needed because isalnum is undefined for negative char values.
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(SaveFileDamageOnStart, ADamagedFileAtStartStillLetsTheGameStart) {
    SaveWorld world;
    world.Start();
    world.Manager().SaveGame();
    testtools::WriteBytes(world.File("Stats"), Random(300));
    testing_support::LogCapture log;
    world.Restart();
    EXPECT_EQ(log.Count("cSaveDataComponent.LoadFile( vnsvg01_Stats.vng ) failed with: "), 1);
    EXPECT_TRUE(std::filesystem::exists(world.folder() / "vnsvg01_Stats.vng.bad"));
    // 10 is the value of a new stats payload, so the component went on with its defaults.
    EXPECT_EQ(static_cast<const Stats&>(*ComponentFor("stats").SaveData()).m_nFreeGemsCoreLoopsLeft, 10);
}

}  // namespace
