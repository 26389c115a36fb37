#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "framework/Crypto/StreamEncryption.h"
#include "framework/Helpers/Base64.h"
#include "framework/Runtime/KelvaneMain.h"
#include "modules/Save/cSaveDataSerializer.h"
#include "tests/framework/Helpers/TestTools.h"
#include "tests/modules/Save/SaveTestSupport.h"

namespace {

using namespace savetest;
using Varnel::SaveData::cSaveDataSerializer;

// Two payloads of different sizes for the store, so a torn file could not pass for either.
std::unique_ptr<cSaveDataComponent::cSaveData> Version(const std::string& payloadName, int which) {
    auto payload = Sample(payloadName);
    if (which == 1) {
        if (auto* store = dynamic_cast<Store*>(payload.get())) {
            for (int i = 0; i < 200; ++i) (*store->m_VurnStoreInventory)["kvr_item_" + std::to_string(i)] = i;
        }
        if (auto* player = dynamic_cast<Player*>(payload.get())) player->m_DailyChallenges.assign(300, Point3(9, 9, 9));
    }
    return payload;
}

// The payload's dump, or what made the file unreadable.
std::string ReadAsTheGameDoes(const std::filesystem::path& path, bool encrypted) {
    try {
        std::vector<std::uint8_t> bytes = testtools::ReadBytes(path);
        if (encrypted) {
            const auto key =
                Kelvane::Base::Helpers::Base64::Decode(Kelvane::Base::Runtime::KelvaneMain::GetUniqueGameID());
            bytes = Kelvane::Crypto::StreamEncryption::Decrypt(key, bytes);
        }
        const auto payload = cSaveDataSerializer::DeserializeTolerant(bytes);
        return payload ? Dump(*payload) : "no payload";
    } catch (const std::exception& e) {
        return std::string("unreadable: ") + e.what();
    }
}

// A writer process saving the old and the new payload in turn is killed at random moments; every
// time, the file on disk reads as one of the two whole payloads.
TEST(SaveCrash, AKilledWriterLeavesTheOldOrTheNewPayloadNeverATornOne) {
    SaveWorld world;
    world.Start();
    std::mt19937 rng(20261226);
    int kills = 0;
    for (const std::string payloadName : {"player", "store"}) {
        cSaveDataComponent& component = ComponentFor(payloadName);
        const std::string fileName = "vnsvg01_" + component.SaveKey() + ".vng";
        const std::string versions[] = {Dump(*Version(payloadName, 0)), Dump(*Version(payloadName, 1))};
        component.SetSaveData(Version(payloadName, 0));
        component.SaveFile(fileName);
        for (int round = 0; round < 40; ++round) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                for (int i = 0;; ++i) {
                    component.SetSaveData(Version(payloadName, i % 2));
                    component.SaveFile(fileName);
                }
            }
            usleep(static_cast<useconds_t>(rng() % 15000));
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            kills += WIFSIGNALED(status) ? 1 : 0;
            const std::string dump = ReadAsTheGameDoes(world.folder() / fileName, component.m_UseEncryption);
            EXPECT_TRUE(dump == versions[0] || dump == versions[1])
                << payloadName << " round " << round << ": " << dump.substr(0, 80);
        }
    }
    EXPECT_EQ(kills, 80);
}

// The disk fills up in the middle of a save: the save fails, is logged, and the old file stays.
TEST(SaveCrash, AFullDiskLeavesThePreviousFile) {
    SaveWorld world;
    world.Start();
    cSaveDataComponent& scores = ComponentFor("scores");
    scores.SaveFile("vnsvg01_Scores.vng");
    const auto before = testtools::ReadBytes(world.File("Scores"));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};  // files may not grow past 1 KiB: the scores need 4 KiB
        setrlimit(RLIMIT_FSIZE, &limit);
        scores.SetSaveData(SampleScores());
        try {
            scores.SaveFile("vnsvg01_Scores.vng");
        } catch (const std::runtime_error&) {
            _exit(0);
        }
        _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail";
    EXPECT_EQ(testtools::ReadBytes(world.File("Scores")), before);
    for (const auto& entry : std::filesystem::directory_iterator(world.folder())) {
        const std::string name = entry.path().filename();
        // The preferences, with their write-ahead log.
        if (name == "prefs.sqlite3" || name == "prefs.sqlite3-wal" || name == "prefs.sqlite3-shm") continue;
        EXPECT_EQ(entry.path().extension(), ".vng") << name;
    }
}

}  // namespace
