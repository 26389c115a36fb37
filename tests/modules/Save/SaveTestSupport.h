// Support for the save tests: a world holding the save object as the main scene does, in a data
// folder of its own that survives a restart of the world; sample payloads with every member set;
// the text dump of a payload in the form the Mono peer prints; and the peer itself, compiled from
// tests/peers/SavePeer.cs into the test's folder.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/Save/cSaveDataComponent.h"
#include "modules/Save/cSaveDataComponent_Achievements.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_Scores.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Save/cSaveDataManager.h"
#include "platform/engine/World.h"
#include "tests/support/TempDir.h"

namespace savetest {

using Varnel::SaveData::cSaveDataComponent;
using Varnel::SaveData::cSaveDataComponent_Achievements;
using Varnel::SaveData::cSaveDataComponent_Scores;
using Varnel::SaveData::cSaveDataManager;
using Store = cSaveDataComponent_VurnStore::cSaveDataVurnStore;
using Player = cSaveDataComponent_Player::cSaveDataPlayer;
using Stats = cSaveDataComponent_Stats::cSaveDataStats;
using Achievements = cSaveDataComponent_Achievements::cSaveDataAchievements;
using Scores = cSaveDataComponent_Scores::cSaveDataScores;

inline constexpr const char* kBundleIdentifier = "com.example.runningback";
inline constexpr const char* kPayloadNames[] = {"store", "player", "stats", "achievements", "scores"};

// A world with the save object of the main scene; Restart tears it down (as quitting would) and
// builds it again on the same data folder.
class SaveWorld {
public:
    SaveWorld();
    ~SaveWorld();

    // Builds the save object and runs one frame, so every component has started.
    void Start();
    void Restart();
    void Step();

    const std::filesystem::path& folder() const { return m_dir.path(); }
    std::filesystem::path File(const std::string& key) const { return folder() / ("vnsvg01_" + key + ".vng"); }
    cSaveDataManager& Manager() const;
    engine::GameObject& Object() const { return *m_object; }

private:
    testing_support::TempDir m_dir;
    std::optional<engine::World> m_world;
    engine::GameObject* m_object = nullptr;
};

// Payloads with every member away from its default, strings with characters to escape included.
std::unique_ptr<Store> SampleStore();
std::unique_ptr<Player> SamplePlayer();
std::unique_ptr<Stats> SampleStats();
std::unique_ptr<Achievements> SampleAchievements();
std::unique_ptr<Scores> SampleScores();
std::unique_ptr<cSaveDataComponent::cSaveData> Sample(const std::string& payloadName);

// One "member=value" line per member in stream order, exactly as the peer prints it.
std::string Dump(const cSaveDataComponent::cSaveData& payload);

// The save component of the world that holds payloads of that name, and its key.
cSaveDataComponent& ComponentFor(const std::string& payloadName);
std::string KeyFor(const std::string& payloadName);

// The Mono peer, compiled into `folder` when constructed; a missing mcs or mono is a test failure
// with a clear message (check ok() before use).
class MonoPeer {
public:
    explicit MonoPeer(const std::filesystem::path& folder);
    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }

    // The peer writes `dump` as a payload file; "" on success, else its output.
    std::string Write(const std::string& payloadName, const std::string& dump, const std::filesystem::path& file,
                      bool encrypted, const std::string& rename = "") const;
    // The peer reads a file and returns its dump; nullopt (and its output in `error`) on failure.
    std::optional<std::string> Read(const std::string& payloadName, const std::filesystem::path& file, bool encrypted,
                                    std::string* error = nullptr) const;

private:
    std::string KeyOption(bool encrypted) const;

    std::filesystem::path m_folder;
    std::filesystem::path m_exe;
    bool m_ok = false;
    std::string m_error;
};

}  // namespace savetest
