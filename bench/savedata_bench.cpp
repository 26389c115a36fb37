// The save files' hot paths: writing and reading each payload's stream, plain and in the encrypted
// stream format, and a full save of all five files (sync and rename included). Mono's binary
// formatter does the same payloads through tests/peers/SavePeerBench.sh, which runs this program
// with --write-payloads DIR first to hand it the very same payloads.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/Crypto/StreamEncryption.h"
#include "framework/Helpers/Base64.h"
#include "framework/Runtime/KelvaneMain.h"
#include "framework/Runtime/Main.h"
#include "modules/Save/SaveDataObjects.h"
#include "modules/Save/cSaveDataComponent_Achievements.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_Scores.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/Save/cSaveDataSerializer.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"

namespace {

using Varnel::SaveData::cSaveDataComponent;
using Varnel::SaveData::cSaveDataSerializer;
using SaveData = cSaveDataComponent::cSaveData;

constexpr const char* kPayloads[] = {"store", "player", "stats", "achievements", "scores"};

// Payloads as a player some weeks in would have them.
std::unique_ptr<SaveData> MakePayload(int which) {
    switch (which) {
        case 0: {
            auto store = std::make_unique<cSaveDataComponent_VurnStore::cSaveDataVurnStore>();
            store->ResetToDefault();
            for (int i = 0; i < 24; ++i) (*store->m_VurnStoreInventory)["kvr_character_" + std::to_string(i)] = 1;
            for (int i = 0; i < 4; ++i) (*store->m_VurnStoreInventory)["kvr_stadium_" + std::to_string(i)] = 1;
            (*store->m_VurnStoreCurrencies)["currency_gems"] = 1250;
            (*store->m_VurnStoreCurrencies)["currency_stars"] = 83;
            (*store->m_VurnStoreCategories)["Characters"] = "kvr_character_7";
            (*store->m_VurnStoreCategories)["Stadiums"] = "kvr_stadium_2";
            store->m_VurnStorePendingPurchases->push_back("kvr_smallgems");
            return store;
        }
        case 1: {
            auto player = cSaveDataComponent_Player::cSaveDataPlayer::Create();
            player->m_HighScore = 4210;
            player->m_DailyChallenges = {Point3(1, 250, 0), Point3(4, 3, 1), Point3(6, 2, 0)};
            return player;
        }
        case 2: {
            auto stats = cSaveDataComponent_Stats::cSaveDataStats::Create();
            for (std::size_t i = 0; i < 8; ++i) stats->m_SaveStats[i] = static_cast<float>(i * 317);
            return stats;
        }
        case 3: {
            auto achievements = Varnel::SaveData::cSaveDataComponent_Achievements::cSaveDataAchievements::Create();
            for (std::size_t i = 0; i < 11; ++i)
                achievements->m_AchievementProgressData[i] = static_cast<float>(i) * 9.f;
            return achievements;
        }
        default: {
            auto scores = Varnel::SaveData::cSaveDataComponent_Scores::cSaveDataScores::Create();
            scores->m_Scores[0] = 4210;
            return scores;
        }
    }
}

const std::vector<std::uint8_t>& Key() {
    static const std::vector<std::uint8_t> key = [] {
        Kelvane::Base::Runtime::KelvaneMain::SetUniqueGameIDFor("com.example.runningback");
        return Kelvane::Base::Helpers::Base64::Decode(Kelvane::Base::Runtime::KelvaneMain::GetUniqueGameID());
    }();
    return key;
}

std::vector<std::uint8_t> Write(const SaveData& payload, bool encrypted) {
    std::vector<std::uint8_t> bytes = cSaveDataSerializer::Serialize(payload);
    return encrypted ? Kelvane::Crypto::StreamEncryption::Encrypt(Key(), bytes) : bytes;
}

// Read as the save components do: plain files through the tolerant reader, encrypted ones decrypted
// and through the exact one.
std::unique_ptr<SaveData> Read(const std::vector<std::uint8_t>& file, bool encrypted) {
    if (!encrypted) return cSaveDataSerializer::DeserializeTolerant(file);
    return cSaveDataSerializer::DeserializeStrict(Kelvane::Crypto::StreamEncryption::Decrypt(Key(), file));
}

void BM_SaveWrite(benchmark::State& state) {
    const auto payload = MakePayload(static_cast<int>(state.range(0)));
    const bool encrypted = state.range(1) != 0;
    std::size_t size = 0;
    for (auto _ : state) {
        const auto bytes = Write(*payload, encrypted);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetLabel(std::string(kPayloads[state.range(0)]) + (encrypted ? " encrypted" : " plain"));
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_SaveRead(benchmark::State& state) {
    const bool encrypted = state.range(1) != 0;
    const auto file = Write(*MakePayload(static_cast<int>(state.range(0))), encrypted);
    for (auto _ : state) {
        auto payload = Read(file, encrypted);
        benchmark::DoNotOptimize(payload.get());
    }
    state.SetLabel(std::string(kPayloads[state.range(0)]) + (encrypted ? " encrypted" : " plain"));
}

void PayloadArgs(benchmark::internal::Benchmark* b) {
    for (int payload = 0; payload < 5; ++payload) {
        for (int encrypted = 0; encrypted < 2; ++encrypted) b->Args({payload, encrypted});
    }
}

BENCHMARK(BM_SaveWrite)->Apply(PayloadArgs);
BENCHMARK(BM_SaveRead)->Apply(PayloadArgs);

// SaveGame() on the main scene's save object: five files written to temporary files, synced,
// renamed over the old ones, the folder synced, the counter raised and the preferences committed.
void BM_FullSave(benchmark::State& state) {
    char folder[] = "/tmp/rb-savebench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::Files::SetPersistentDataPath(folder);
    Key();
    {
        engine::World world;
        auto& object = engine::GameObject::Create("SaveDataManager");
        Varnel::SaveData::AddSaveDataComponents(object);
        world.Step(1.f / 60.f);
        Main::SaveDataComponentVurnStore->SetSaveData(MakePayload(0));
        for (auto _ : state) Main::SaveDataManager->SaveGame();
    }
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}

// Wall time: the save waits on the disk, which CPU time would leave out.
BENCHMARK(BM_FullSave)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Writes each payload's file, plain and encrypted, and the key text, for the Mono side.
int WritePayloads(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 5; ++i) {
        for (bool encrypted : {false, true}) {
            const auto bytes = Write(*MakePayload(i), encrypted);
            std::ofstream(folder / (std::string(kPayloads[i]) + (encrypted ? ".encrypted" : ".plain")),
                          std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
    std::ofstream(folder / "key.txt") << Kelvane::Base::Runtime::KelvaneMain::GetUniqueGameID();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--write-payloads") == 0) return WritePayloads(argv[i + 1]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
