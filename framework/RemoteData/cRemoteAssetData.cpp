/*
 * Turns the checksum list in the set's own document into a queue of downloads and applies the
 * stored texts to registered objects. ProcessAssetsJson drops assets that are no longer listed and
 * queues those whose checksum differs from the one held. Update starts one DownloadAsset at a
 * time; a text whose checksum matches goes into the encrypted manifest, and EndAssetDownload frees
 * the slot. Once the queue is empty, Update refreshes the objects whose assets arrived. Awake must
 * run first, since it sets the manifest's path and loads the known checksums.
 */
#include "framework/RemoteData/cRemoteAssetData.h"

#include <algorithm>
#include <stdexcept>

#include "framework/RemoteData/RemoteDataFile.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/WebRequest.h"

namespace Kelvane::RemoteData {

using engine::Log;

namespace {

[[maybe_unused]] const bool registered = engine::StaticReset::Register([] { cRemoteAssetData::ResetStatics(); });

std::optional<std::string> MemberText(const nlohmann::json& entry, const char* member) {
    // A member that is absent or not text becomes nullopt, so one odd entry does not spoil the
    // rest of the manifest.
    if (!entry.is_object() || !entry.contains(member) || !entry[member].is_string()) return std::nullopt;
    return entry[member].get<std::string>();
}

}  // namespace

void cRemoteAssetData::ResetStatics() {
    // DownloadAsset calls the handler without testing it, and an empty std::function would throw,
    // so the reset state is a handler that does nothing.
    OnAssetDataDownloaded = [](const std::string&, const std::string&, bool) {};
}

void cRemoteAssetData::Awake() {
    m_AssetManifestFile = engine::Files::PersistentDataPath() / (m_CRCName + "_manifest .dat");
    LoadManifest();
    m_AssetVariantSuffix = engine::PlayerPrefs::GetString(ASSET_VARIANT_SUFFIX_KEY, "");
    Log::Info("cRemoteAssetData: " + m_CRCName + " variant suffix is currently " +
                  (m_AssetVariantSuffix.empty() ? std::string("not set") : m_AssetVariantSuffix),
              this);
}

void cRemoteAssetData::OnDestroy() {
    cRemoteData::OnDestroy();
    if (m_AssetRequest) m_AssetRequest->Abort();
}

void cRemoteAssetData::LoadManifest() {
    const auto base = RemoteDataFile::ReadEncryptedStreamingAssetsText(kBaseManifestFile);
    if (!base) throw std::runtime_error(std::string("cRemoteAssetData: the package holds no ") + kBaseManifestFile);
    const auto baseManifest = nlohmann::ordered_json::parse(*base, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, malformed text parses to a discarded value, which is no object either,
    // so this one test covers both cases.
    if (!baseManifest.is_object())
        throw std::runtime_error(std::string("cRemoteAssetData: ") + kBaseManifestFile + " is not a JSON object");
    m_BaseAssetManifest.clear();
    for (const auto& [name, checksum] : baseManifest.items()) m_BaseAssetManifest[name] = cRemoteData::ChecksumText(checksum);

    std::error_code ec;
    if (!std::filesystem::exists(m_AssetManifestFile, ec)) return;
    m_AssetManifest.clear();
    try {
        const auto stored = RemoteDataFile::ReadEncryptedJsonSerialization(m_AssetManifestFile);
        if (!stored || !stored->is_object()) throw std::runtime_error("it is not a JSON object");
        for (const auto& [name, entry] : stored->items())
            m_AssetManifest[name] = {{"assetData", MemberText(entry, "assetData")}, {"crc", MemberText(entry, "crc")}};
    } catch (const std::exception& e) {
        // A damaged manifest is only a cache: the next manifest run fetches the assets again.
        Log::Warning(
            "cRemoteAssetData: " + m_AssetManifestFile.string() + " cannot be read and is ignored: " + e.what(), this);
        m_AssetManifest.clear();
    }
    m_bRefreshAssets = true;
}

void cRemoteAssetData::SaveManifest() {
    nlohmann::json manifest = nlohmann::json::object();
    for (const auto& [name, entry] : m_AssetManifest) {
        nlohmann::json item = nlohmann::json::object();
        // A nullopt member is written as JSON null, which MemberText reads back as nullopt.
        for (const auto& [member, value] : entry) item[member] = value ? nlohmann::json(*value) : nlohmann::json();
        manifest[name] = std::move(item);
    }
    try {
        RemoteDataFile::WriteEncryptedJsonSerialization(m_AssetManifestFile, manifest);
    } catch (const std::exception& e) {
        Log::Exception(e, this);
        Log::Error("Error trying to save " + m_AssetManifestFile.string(), this);
    }
}

void cRemoteAssetData::DataHasChanged() {
    // The queue is filled before the base class notifies the manager, so the manager's handler
    // already finds the pending assets in AssetsToProcess.
    ProcessAssetsJson();
    cRemoteData::DataHasChanged();
}

void cRemoteAssetData::DataHasNotChanged() {
    // An unchanged document is processed too: assets whose download failed earlier still lack
    // their checksum and are queued again.
    ProcessAssetsJson();
    cRemoteData::DataHasNotChanged();
}

bool cRemoteAssetData::IsAcceptableAssetName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == '?' || c == '#' || c == '%' || u < 0x20 || u == 0x7F;
    });
}

std::string cRemoteAssetData::AssetKey(const std::string& objectName) {
    static const std::string clone = "(Clone)";
    std::string key = objectName;
    // The search restarts from the front after each removal: "Car(Clone)(Clone)" becomes "Car",
    // and the key "Car.json".
    for (std::size_t at; (at = key.find(clone)) != std::string::npos;) key.erase(at, clone.size());
    return key + ".json";
}

void cRemoteAssetData::ProcessAssetsJson() {
    const auto document = ParseJsonString();
    // A document that is unusable or has no "crcs" object counts as listing nothing, so every
    // stored text is dropped.
    if (!document || !document->contains("crcs") || !(*document)["crcs"].is_object()) {
        m_AssetManifest.clear();
        SaveManifest();
        return;
    }
    nlohmann::ordered_json crcs = nlohmann::ordered_json::object();
    for (const auto& [name, checksum] : (*document)["crcs"].items()) {
        if (!IsAcceptableAssetName(name) || name.starts_with(".")) {
            Log::Warning("cRemoteAssetData: " + m_CRCName +
                             " lists an asset name that is refused: " + nlohmann::json(name).dump(),
                         this);
            continue;
        }
        crcs[name] = checksum;
    }
    const auto removed = std::erase_if(m_AssetManifest, [&](const auto& entry) { return !crcs.contains(entry.first); });
    if (removed > 0) SaveManifest();
    for (const auto& [name, checksum] : crcs.items()) {
        const std::string text = cRemoteData::ChecksumText(checksum);
        // An empty held value means no checksum is known, so the asset is queued. A stored
        // checksum hides the built-in one, so a list that returns to the built-in checksum still
        // causes a download.
        const std::string held = GetAssetCRCValue(name);
        if (!held.empty() && held == text) continue;
        m_AssetsToProcess.push_back({name, text});
    }
}

void cRemoteAssetData::Update() {
    if (!m_AssetsToProcess.empty() && m_AssetDownloadStatus == eDownloadStatus::IDLE) {
        // The status is set before the routine starts, so a routine that ends at once can set it
        // back to IDLE. If none could be started, the asset stays queued and the next frame tries
        // again.
        m_AssetDownloadStatus = eDownloadStatus::DOWNLOADING;
        if (StartRoutine(DownloadAsset(m_AssetsToProcess.front())) == 0) m_AssetDownloadStatus = eDownloadStatus::IDLE;
    }
    if (m_bRefreshAssets) RefreshAssets(false);
}

void cRemoteAssetData::EndAssetDownload(const std::string& assetName) {
    std::erase_if(m_AssetsToProcess, [&](const sRemoteAsset& queued) { return queued.assetName == assetName; });
    m_AssetDownloadStatus = eDownloadStatus::IDLE;
    if (m_AssetsToProcess.empty()) m_bRefreshAssets = true;
}

// The asset is taken by value because EndAssetDownload erases the queue entry while still
// comparing with the name it was given.
engine::Routine cRemoteAssetData::DownloadAsset(sRemoteAsset asset) {
    auto* manager = cRemoteDataManager::Instance.get();
    const std::string folder = manager ? manager->GetComponentPath() : "";
    if (folder.empty()) {
        EndAssetDownload(asset.assetName);
        co_return;
    }
    // A non-empty folder implies that manager is not null, so it is used from here on without a
    // test.
    const std::string url = folder + m_CRCName + "/files/" + asset.assetName + manager->CacheBustingQuery();
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(manager->RequestTimeoutSeconds());
    request->SetMaxBytes(m_MaxAssetBytes);
    // The member lets OnDestroy abort the transfer; the local pointer keeps the request alive, and
    // with it the text referred to below.
    m_AssetRequest = request;
    co_await request->Send();
    m_AssetRequest.reset();
    if (request->result() != engine::WebRequest::Result::Success) {
        Log::Warning("cRemoteAssetData: " + m_CRCName + " asset " + asset.assetName + " failed: " + request->error(),
                     this);
        EndAssetDownload(asset.assetName);
        co_return;
    }
    cRemoteDataManager::UpdateOnlineTime(*request);
    const std::string& text = request->text();
    const std::string checksum = CrcText(text);
    // A text with another checksum is not stored. It leaves the queue, and the next processed
    // document queues it again if it is still listed.
    if (checksum == asset.crc) {
        try {
            SetAsset(asset.assetName, text, checksum, true);
            m_NewAssets.push_back(asset.assetName);
            const bool last = m_AssetsToProcess.size() == 1;
            OnAssetDataDownloaded(asset.assetName, text, last);
        } catch (const std::exception& e) {
            // An exception from the handler ends here, so EndAssetDownload below still runs and
            // the queue moves on.
            Log::Exception(e, this);
        }
    }
    EndAssetDownload(asset.assetName);
}

bool cRemoteAssetData::RegisterAsset(RemoteAssetObject* objAsset) {
    if (!objAsset) return false;
    const std::string key = AssetKey(objAsset->name());
    m_RegisteredObj[key] = objAsset;
    return RefreshAssetObject(key, *objAsset);
}

void cRemoteAssetData::UnregisterAsset(RemoteAssetObject* objAsset) {
    if (objAsset) m_RegisteredObj.erase(AssetKey(objAsset->name()));
}

void cRemoteAssetData::UnregisterAllAssets() { m_RegisteredObj.clear(); }

bool cRemoteAssetData::RefreshAssetObject(const std::string& strAssetName, RemoteAssetObject& objAsset) {
    const auto overwrite = [&](const std::string& name) {
        const auto found = m_AssetManifest.find(name);
        if (found == m_AssetManifest.end()) return false;
        const auto data = found->second.find("assetData");
        if (data == found->second.end() || !data->second) return false;
        try {
            objAsset.FromJsonOverwrite(*data->second);
            return true;
        } catch (const std::exception& e) {
            Log::Exception(e, this);
            return false;
        }
    };
    if (!m_AssetVariantSuffix.empty()) {
        // The suffix follows the extension: "Car.json" with "_b" looks for "Car.json_b". A variant
        // present in the manifest decides the result, and the plain asset is not tried when
        // applying the variant fails.
        const std::string variant = strAssetName + m_AssetVariantSuffix;
        if (m_AssetManifest.contains(variant)) {
            Log::Info("cRemoteAssetData: Using " + m_CRCName + " variant file " + variant, this);
            return overwrite(variant);
        }
    }
    return overwrite(strAssetName);
}

void cRemoteAssetData::RefreshAssets(bool bForce) {
    for (const auto& [key, object] : m_RegisteredObj)
        if (object && (bForce || std::find(m_NewAssets.begin(), m_NewAssets.end(), key) != m_NewAssets.end()))
            RefreshAssetObject(key, *object);
    m_NewAssets.clear();
    m_bRefreshAssets = false;
}

void cRemoteAssetData::SetVariantSuffix(const std::string& strSuffix) {
    // The underscore is stored with the suffix, "b" becoming "_b", so Awake can use the saved
    // value as it is.
    const std::string suffix = strSuffix.empty() ? "" : "_" + strSuffix;
    if (suffix == m_AssetVariantSuffix) return;
    Log::Info("cRemoteAssetData: Switching to " + m_CRCName + " variant suffix " + strSuffix, this);
    m_AssetVariantSuffix = suffix;
    engine::PlayerPrefs::SetString(ASSET_VARIANT_SUFFIX_KEY, suffix);
    engine::PlayerPrefs::Save();
    // Any registered object may have a text under the new suffix, so all of them are refreshed,
    // not just those with new assets.
    RefreshAssets(true);
}

std::string cRemoteAssetData::GetAssetCRCValue(const std::string& assetName) const {
    if (const auto found = m_AssetManifest.find(assetName); found != m_AssetManifest.end())
        if (const auto crc = found->second.find("crc"); crc != found->second.end() && crc->second) return *crc->second;
    if (const auto base = m_BaseAssetManifest.find(assetName); base != m_BaseAssetManifest.end()) return base->second;
    return "";
}

void cRemoteAssetData::SetAsset(const std::string& assetName, const std::string& assetData, const std::string& crcValue,
                                bool bSave) {
    m_AssetManifest[assetName] = {{"assetData", assetData}, {"crc", crcValue}};
    if (bSave) SaveManifest();
}

// Only the copy in memory is changed; the file keeps the entry until the next SaveManifest.
void cRemoteAssetData::DeleteAssetFile(const std::string& assetName) { m_AssetManifest.erase(assetName); }

}  // namespace Kelvane::RemoteData
