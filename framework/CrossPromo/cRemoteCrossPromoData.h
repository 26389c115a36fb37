// The cross-promotion assets: turns the checksum file into a queue of changed assets (the promoted
// games' videos and their catalogue), downloads them one at a time with CRC-32 verification into the
// data folder, keeps an encrypted manifest of which copy of each asset is current (downloaded or
// inside the package), reads the catalogue, and brings the "xpro" remote data set to the manager.
// Main thread only; downloads are routines resumed each frame.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/CrossPromo/cCrossPromoCRC.h"
#include "framework/RemoteData/IAdditionalRemoteDataSourceProvider.h"
#include "platform/engine/Event.h"

namespace Kelvane::CrossPromo {

class cRemoteCrossPromoData : public cCrossPromoCRC, public Kelvane::RemoteData::IAdditionalRemoteDataSourceProvider {
public:
    struct sRemoteAsset {
        std::string assetName;
        std::string crc;
    };

    struct sCatalogItem {
        std::string m_iosBundleID;
        std::string m_AndroidBundleID;
        std::string m_Video;
        std::string m_IOSID;
        std::int32_t m_iPriority = 9999;
        std::vector<std::string> m_Tags;
        std::vector<std::string> m_URLSchemes;
        std::string m_GameName;

        bool DoesTagExist(const std::string& tag) const;
    };

    using ManifestEntry = std::map<std::string, std::string>;

    static constexpr const char* kManifestFileName = "CrossPromoData_manifest.dat";
    static constexpr const char* kCatalogAsset = "Catalog.json.dat";

    // After each stored asset: (name, downloaded text, whether it was the last queued asset).
    static inline engine::Event<const std::string&, const std::string&, bool> OnAssetDataDownloaded;
    // A checksum file queued changed assets.
    static inline engine::Event<> OnStartDownloadingAssets;
    // True: the queue emptied after a good download; false: a failure or an empty checksum file.
    static inline engine::Event<bool> OnFinishedDownloadingAssets;

    std::string ConfigurationName() const override { return configurationName; }
    void DataHasChanged() override;
    void DataHasNotChanged() override;
    void AddRemoteDataSources(const Kelvane::RemoteData::cRemoteDataManager::SourceAdditionDelegate& addSource) override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void LoadManifest();
    void SaveManifest();
    void ProcessCRCJson();
    // The manifest's checksum text of the asset, or empty when it has none.
    std::string GetAssetCRCValue(const std::string& assetName) const;
    void SetAsset(const std::string& assetName, const std::string& assetData, const std::string& crcValue, bool bSave);
    // The file of the asset's current copy, inside the package (bIsEmbedded) or the data folder;
    // empty, logged, when the manifest has no entry.
    std::string GetAssetPath(const std::string& assetName, bool& bIsEmbedded) const;
    std::string GetAssetDownloadPath(const std::string& assetName) const;
    void AssetDownloadFailed(const std::string& assetName, const std::string& error);
    // Replaces the list with the catalogue's games; leaves it as it was when there is no readable
    // catalogue.
    void GetCatalogItems(std::vector<sCatalogItem>& items) const;

    // A name becomes part of a file path and an address, so only plain file names are taken:
    // letters, digits, ".", "_" and "-", without "..".
    static bool IsAcceptableAssetName(std::string_view name);

    const std::map<std::string, ManifestEntry>& AssetManifest() const { return m_AssetManifest; }
    const std::vector<sRemoteAsset>& AssetsToProcess() const { return m_AssetsToProcess; }
    bool IsDownloadingAsset() const { return m_AssetDownloadStatus == eDownloadStatus::DOWNLOADING; }

    // Back to the state of a fresh process (tests).
    static void ResetStatics();

    std::string configurationName;
    // Videos are the largest assets: a few megabytes each.
    std::int64_t m_MaxAssetBytes = 64 * 1024 * 1024;

private:
    engine::Routine DownloadAsset(sRemoteAsset asset);
    void EndAssetDownload(const std::string& assetName);
    // Seeds the manifest from the package's checksum file and saves it.
    void SeedManifestFromPackage();

    std::vector<sRemoteAsset> m_AssetsToProcess;
    eDownloadStatus m_AssetDownloadStatus = eDownloadStatus::IDLE;
    std::map<std::string, ManifestEntry> m_AssetManifest;
    std::string m_AssetManifestFile;
    std::shared_ptr<engine::WebRequest> m_AssetRequest;
    engine::Subscription m_CRCRequested;
};

}  // namespace Kelvane::CrossPromo
