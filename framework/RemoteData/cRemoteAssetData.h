// A remote data set whose own JSON document lists asset texts by file name and checksum. It
// downloads each listed file whose checksum it does not have yet, one at a time, keeps the texts in
// an encrypted asset manifest in the data folder, and overwrites registered data objects from them,
// preferring a variant of an asset when a variant suffix is set. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/RemoteData/RemoteAssetObject.h"
#include "framework/RemoteData/cRemoteData.h"
#include "platform/engine/Ref.h"

namespace Kelvane::RemoteData {

class cRemoteAssetData : public cRemoteData {
public:
    struct sRemoteAsset {
        std::string assetName;
        std::string crc;
    };
    // Per asset: "assetData" (its text) and "crc" (its checksum text); a member read from the stored
    // manifest that was not text is held as nullopt.
    using AssetEntry = std::map<std::string, std::optional<std::string>>;

    static constexpr const char* ASSET_VARIANT_SUFFIX_KEY = "Varnel/RemoteData/VariantSuffix";
    // The checksums of the asset texts built into the application, inside the package.
    static constexpr const char* kBaseManifestFile = "RemoteAssetManifest.dat";

    // Raised after each stored asset: (name, text, whether it was the last one queued).
    static inline std::function<void(const std::string&, const std::string&, bool)> OnAssetDataDownloaded =
        [](const std::string&, const std::string&, bool) {};

    // Loads the built-in checksums (std::runtime_error when the package lacks them) and the stored
    // asset manifest, and reads the variant suffix.
    void Awake() override;
    void Update() override;

    void DataHasChanged() override;
    void DataHasNotChanged() override;
    void OnDestroy() override;

    // False for a missing object; otherwise keys it by its name ("(Clone)" removed) + ".json" and
    // returns whether the manifest overwrote it.
    bool RegisterAsset(RemoteAssetObject* objAsset);
    void UnregisterAsset(RemoteAssetObject* objAsset);
    void UnregisterAllAssets();
    bool RefreshAssetObject(const std::string& strAssetName, RemoteAssetObject& objAsset);
    // All registered objects with bForce, else those whose assets arrived since the last refresh.
    void RefreshAssets(bool bForce);
    void SetVariantSuffix(const std::string& strSuffix);
    const std::string& VariantSuffix() const { return m_AssetVariantSuffix; }

    // The stored checksum, else the built-in one, else empty.
    std::string GetAssetCRCValue(const std::string& assetName) const;
    void SetAsset(const std::string& assetName, const std::string& assetData, const std::string& crcValue, bool bSave);
    void DeleteAssetFile(const std::string& assetName);
    void LoadManifest();
    void SaveManifest();
    void ProcessAssetsJson();

    // An asset name becomes part of an address: one that could leave the set's "files" folder or
    // change the address ("/", "\", "..", "?", "#", "%", control characters) is refused.
    static bool IsAcceptableAssetName(std::string_view name);
    // The registry key of an object name: every "(Clone)" removed, then ".json".
    static std::string AssetKey(const std::string& objectName);

    const std::map<std::string, AssetEntry>& AssetManifest() const { return m_AssetManifest; }
    const std::map<std::string, std::string>& BaseAssetManifest() const { return m_BaseAssetManifest; }
    const std::vector<sRemoteAsset>& AssetsToProcess() const { return m_AssetsToProcess; }
    bool IsDownloadingAsset() const { return m_AssetDownloadStatus == eDownloadStatus::DOWNLOADING; }

    // Back to the state of a fresh process (tests).
    static void ResetStatics();

    // Largest asset file accepted; assets are larger than the data sets.
    std::int64_t m_MaxAssetBytes = 32 * 1024 * 1024;

private:
    engine::Routine DownloadAsset(sRemoteAsset asset);
    // Drops every queued entry of the asset; once the queue is empty the registered objects are
    // refreshed on the next frame, whatever the last download's outcome.
    void EndAssetDownload(const std::string& assetName);

    std::vector<sRemoteAsset> m_AssetsToProcess;
    std::vector<std::string> m_NewAssets;
    eDownloadStatus m_AssetDownloadStatus = eDownloadStatus::IDLE;
    std::map<std::string, engine::Ref<RemoteAssetObject>> m_RegisteredObj;
    std::map<std::string, std::string> m_BaseAssetManifest;
    std::map<std::string, AssetEntry> m_AssetManifest;
    std::filesystem::path m_AssetManifestFile;
    bool m_bRefreshAssets = false;
    std::string m_AssetVariantSuffix;
    std::shared_ptr<engine::WebRequest> m_AssetRequest;
};

}  // namespace Kelvane::RemoteData
