// A world with the framework root, fresh data and package folders, and a real HTTPS content network
// on 127.0.0.1 that the remote-data manager is pointed at; helpers to serve data sets, to ship
// embedded copies and to step the world until the manager is idle.
#pragma once

#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/RemoteData/LengthPrefixedString.h"
#include "framework/RemoteData/RemoteDataFile.h"
#include "framework/RemoteData/cRemoteData.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/WebRequest.h"
#include "tests/framework/Runtime/FrameworkRootFixture.h"
#include "tests/support/HttpsPeer.h"
#include "tests/support/TempDir.h"

namespace remote_data_testing {

using Kelvane::RemoteData::cRemoteData;
using Kelvane::RemoteData::cRemoteDataManager;
using FileType = cRemoteData::eFileType;
using State = cRemoteDataManager::eState;

// The folder of the sets on a host: "runningback/android/".
inline const std::string kFolder = "runningback/android/";

struct ProcessedEvent {
    std::string name;
    bool changed;
    bool operator==(const ProcessedEvent&) const = default;
};

struct RemoteDataFixture : testing_support::FrameworkRootFixture {
    testing_support::TempDir data, package;
    testing_support::HttpsPeer peer;
    std::vector<ProcessedEvent> events;
    int forcedPrompts = 0, suggestedPrompts = 0;
    // The build's version number as the framework root publishes it (0: the gates are off).
    int buildVersion = 0;

    void SetUp() override {
        engine::Files::SetPersistentDataPath(data.path());
        engine::Files::SetPackagePath(package.path());
        config.p4Version = buildVersion;
        CreateRoot();
        // The launch's resume comes with the first frame; managers made after it do not hear it.
        world.Step(1 / 60.f);
        engine::WebRequest::SetExtraCaFile(peer.caFile().string());
        WriteEmptyAssetManifest();
    }
    void TearDown() override { engine::WebRequest::SetExtraCaFile(""); }

    // The package's built-in asset checksums (required by asset sources).
    void WriteEmptyAssetManifest() const { Ship("RemoteAssetManifest.dat", "{}"); }
    // An encrypted file of the package (call after CreateRoot, which publishes the bundle id).
    void Ship(const std::string& name, const std::string& text) const {
        Kelvane::RemoteData::RemoteDataFile::WriteEncryptedText(package.path() / name, text);
    }
    void ShipEmbedded(const std::string& cacheName, const std::string& text) const {
        Ship(std::string(cRemoteData::kEmbeddedPrefix) + cacheName, text);
    }
    // A set on the host, and its manifest entry text.
    void Serve(const std::string& relative, const std::string& text) const { peer.WriteFile(kFolder + relative, text); }
    static std::string Crc(const std::string& text) { return cRemoteData::CrcText(text); }
    // A checksum manifest naming each set's checksum, as the content network serves it.
    static std::string Manifest(const std::vector<std::pair<std::string, std::string>>& crcs) {
        nlohmann::ordered_json entries = nlohmann::ordered_json::object();
        for (const auto& [name, text] : crcs) entries[name] = std::stoll(Crc(text));
        return nlohmann::ordered_json{{"crcs", entries}}.dump();
    }

    // Lines of the host's request log that contain `text`.
    int Requests(const std::string& text, const testing_support::HttpsPeer* host = nullptr) const {
        const auto log = engine::Files::ReadText((host ? *host : peer).root() / "requests.log");
        if (!log) return 0;
        int count = 0;
        for (std::size_t at = log->find(text); at != std::string::npos; at = log->find(text, at + 1)) ++count;
        return count;
    }

    // The manager with the main scene's folders, pointed at the peer; `configure` adds sources and
    // changes fields before the object wakes.
    cRemoteDataManager& CreateManager(
        const std::function<void(engine::GameObject&, cRemoteDataManager&)>& configure = {}) {
        auto& object = engine::GameObject::Create("RemoteDataManager");
        object.SetActive(false);
        auto& manager = object.AddComponent<cRemoteDataManager>();
        manager.m_RemoteGameName = "runningback";
        manager.m_RemotePlatformName = "android";
        manager.m_CrcFileName = "crc.json";
        manager.m_InitialDownloadRoots = {peer.host()};
        manager.m_RequestTimeoutSeconds = 2;
        if (configure) configure(object, manager);
        object.SetActive(true);
        return manager;
    }
    static cRemoteData& AddSource(engine::GameObject& object, const std::string& name, FileType type,
                                  const std::string& cache) {
        auto& source = object.AddComponent<cRemoteData>();
        source.m_CRCName = name;
        source.m_FileType = type;
        source.m_SaveAsFileName = cache;
        return source;
    }

    void RecordEvents() {
        cRemoteDataManager::RemoteDataProcessed.Add([this](cRemoteData& data, const std::string& name) {
            events.push_back({name, data.m_bDataChanged});
        });
    }
    void CountPrompts() {
        cRemoteDataManager::VersionUpdateIndicated.Add(
            [this](bool force) { ++(force ? forcedPrompts : suggestedPrompts); });
    }

    // Steps (with real time passing for the network) until `done` holds; false after ~20 s.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world.Step(1 / 60.f);
            usleep(5000);
        }
        return done();
    }
    // Until the manager has started and its run has ended.
    bool StepUntilGivenUp(cRemoteDataManager& manager) {
        return StepUntil([&] { return manager.started() && manager.State() == State::STATE_NONE; });
    }
    // Until the manager's run has ended and no set is downloading.
    bool StepUntilIdle(cRemoteDataManager& manager) {
        return StepUntil([&] {
            if (!manager.started()) return false;
            if (manager.State() != State::STATE_NONE && manager.State() != State::STATE_DOWNLOADED_CRC) return false;
            for (auto* source : manager.gameObject().GetComponents<cRemoteData>())
                if (source->IsDownloading()) return false;
            return true;
        });
    }

    // The text of a cached copy in the data folder; empty when there is none.
    std::string Cached(const std::string& cacheName) const {
        const auto bytes = engine::Files::ReadText(data.path() / cacheName);
        return bytes ? Kelvane::RemoteData::LengthPrefixedString::Decode(*bytes) : "";
    }
    static std::string Pref(const std::string& key) { return engine::PlayerPrefs::GetString(key, "<absent>"); }
};

}  // namespace remote_data_testing
