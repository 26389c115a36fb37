// Feeds arbitrary bytes to the JSON readers of the remote data, each as it meets outside text: the
// "config" set's download (new download roots and the version gates' numbers), the asset set's
// download (its checksum list, whose names become addresses), the stored asset manifest in the
// data folder (which a user can change), and a checksum set's text. Whatever the text, the roots
// stay usable, only acceptable asset names are queued, and the manifest keeps only listed assets.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/RemoteData/RemoteDataFile.h"
#include "framework/RemoteData/cRemoteAssetData.h"
#include "framework/RemoteData/cRemoteData.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/fuzz/FuzzEnvironment.h"

using Kelvane::RemoteData::cRemoteAssetData;
using Kelvane::RemoteData::cRemoteData;
using Kelvane::RemoteData::cRemoteDataManager;
using Kelvane::RemoteData::RemoteDataFile;

namespace {

cRemoteData& AddSet(engine::GameObject& object, const std::string& name, cRemoteData::eFileType type,
                    const std::string& cache) {
    auto& set = object.AddComponent<cRemoteData>();
    set.m_CRCName = name;
    set.m_FileType = type;
    set.m_SaveAsFileName = cache;
    return set;
}

void ReadConfig(cRemoteDataManager& manager, cRemoteData& config, const std::string& text) {
    // Waking loads the roots in use (the initial ones, as the preferences were emptied).
    manager.Awake();
    config.SetData(text);
    manager.ProcessConfigJson(config, cRemoteDataManager::m_ConfigCRCName);
    const auto& roots = manager.DownloadRoots();
    if (roots.empty() || manager.CurrentDownloadRoot() < 0 ||
        manager.CurrentDownloadRoot() >= static_cast<int>(roots.size()))
        std::abort();
}

void ReadAssets(cRemoteAssetData& assets, const std::string& text) {
    // The stored manifest: the same text, as the encrypted file the set keeps in the data folder.
    const auto& environment = fuzzing::FuzzEnvironment::Get();
    RemoteDataFile::WriteEncryptedText(environment.data() / (assets.m_CRCName + "_manifest .dat"), text);
    assets.Awake();

    assets.SetData(text);
    assets.ProcessAssetsJson();
    for (const auto& queued : assets.AssetsToProcess())
        if (!cRemoteAssetData::IsAcceptableAssetName(queued.assetName) || queued.assetName.starts_with("."))
            std::abort();
    const auto document = assets.ParseJsonString();
    const bool listed = document && document->contains("crcs") && (*document)["crcs"].is_object();
    for (const auto& [name, entry] : assets.AssetManifest())
        if (!listed || !(*document)["crcs"].contains(name) || !cRemoteAssetData::IsAcceptableAssetName(name))
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& environment = fuzzing::FuzzEnvironment::Get();
    static const bool shipped = [&] {
        // The package's built-in asset checksums, which an asset set needs to wake.
        RemoteDataFile::WriteEncryptedText(environment.package() / cRemoteAssetData::kBaseManifestFile,
                                           R"({"base.json":"12"})");
        cRemoteDataManager::VersionUpdateIndicated.Add([](bool) {});
        return true;
    }();
    (void)shipped;
    engine::PlayerPrefs::DeleteAll();
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The sets as the main scene has them, on an object that never wakes: only the readers run.
    auto& object = engine::GameObject::Create("RemoteDataManager");
    object.SetActive(false);
    auto& manager = object.AddComponent<cRemoteDataManager>();
    manager.m_RemoteGameName = "runningback";
    manager.m_InitialDownloadRoots = {"cdn.runningback.invalid"};
    auto& config = AddSet(object, cRemoteDataManager::m_ConfigCRCName, cRemoteData::eFileType::JSON, "vnconf01.dat");
    auto& assets = object.AddComponent<cRemoteAssetData>();
    assets.m_CRCName = "remote_data";
    assets.m_FileType = cRemoteData::eFileType::JSON;
    assets.m_SaveAsFileName = "vnrd001.dat";
    auto& checksums = AddSet(object, "checksums", cRemoteData::eFileType::CRC, "vncrc001.dat");

    ReadConfig(manager, config, text);
    ReadAssets(assets, text);
    checksums.SetData(text);
    if (const auto parsed = checksums.ParseJsonString(); parsed && !parsed->is_object()) std::abort();

    engine::Destroy(object);
    environment.EndFrame();
    return 0;
}
