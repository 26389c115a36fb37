/*
 * Keeps the promoted games' assets on the device in step with a remote checksum file, and reads
 * the catalogue from them. A manifest maps each asset name to its stored file and checksum; Awake
 * loads it, or seeds it from the package. ProcessCRCJson drops entries that are no longer listed
 * and queues those whose checksum differs; Update then starts DownloadAsset for the front of the
 * queue, one at a time, and a checked and stored copy moves the manifest on. GetAssetPath turns a
 * manifest entry into a path, which GetCatalogItems uses for the catalogue and the video player
 * for its videos.
 */
#include "framework/CrossPromo/cRemoteCrossPromoData.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "framework/CrossPromo/CrossPromoDebug.h"
#include "framework/RemoteData/InvariantParse.h"
#include "framework/RemoteData/RemoteDataFile.h"
#include "framework/RemoteData/cRemoteData.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/WebRequest.h"

namespace Kelvane::CrossPromo {

using Kelvane::RemoteData::RemoteDataFile;
using Kelvane::RemoteData::cRemoteData;
using Kelvane::RemoteData::cRemoteDataManager;
using json = nlohmann::ordered_json;

namespace {

[[maybe_unused]] const bool registered = engine::StaticReset::Register([] { cRemoteCrossPromoData::ResetStatics(); });

// A checksum as the manifest stores it: a number by its text, so 123 and "123" are the same.

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The text member, or nullptr when it is absent or not text. Either JSON kind is read in place.
template <typename Json>
const std::string* TextMember(const Json& object, const char* member) {
    // The pointer reaches into the object itself, so the text has to be copied before the document
    // goes away.
    const auto found = object.find(member);
    return found != object.end() && found->is_string() ? found->template get_ptr<const std::string*>() : nullptr;
}

std::vector<std::string> Texts(const json& object, const char* member) {
    std::vector<std::string> texts;
    const auto found = object.find(member);
    if (found == object.end() || !found->is_array()) return texts;
    // Elements that are not text are passed over: ["a", 5, "b"] gives "a" and "b".
    for (const json& item : *found)
        if (item.is_string()) texts.push_back(item.get<std::string>());
    return texts;
}

}  // namespace

void cRemoteCrossPromoData::ResetStatics() {
    OnAssetDataDownloaded.Clear();
    OnStartDownloadingAssets.Clear();
    OnFinishedDownloadingAssets.Clear();
}

bool cRemoteCrossPromoData::sCatalogItem::DoesTagExist(const std::string& tag) const {
    return std::find(m_Tags.begin(), m_Tags.end(), tag) != m_Tags.end();
}

void cRemoteCrossPromoData::AddRemoteDataSources(const cRemoteDataManager::SourceAdditionDelegate& addSource) {
    addSource({"xpro", cRemoteData::eFileType::JSON, "xpro001.dat"});
}

void cRemoteCrossPromoData::Awake() {
    m_AssetManifestFile = engine::Files::PersistentDataPath().string() + "/" + kManifestFileName;
    LoadManifest();
    // Connected after the manifest is loaded, so that a requested checksum file is compared with
    // the entries already held.
    m_CRCRequested = cRemoteDataManager::CRCDownloadRequested.Connect([this] { RequestDownload(); });
}

void cRemoteCrossPromoData::OnDisable() {
    cCrossPromoCRC::OnDisable();
    if (m_AssetRequest) m_AssetRequest->Abort();
    m_AssetRequest.reset();
    // The queue is left as it is; with the status back at IDLE, Update can start its front entry
    // again once the component runs.
    m_AssetDownloadStatus = eDownloadStatus::IDLE;
}

void cRemoteCrossPromoData::OnDestroy() {
    cCrossPromoCRC::OnDestroy();
    m_CRCRequested.Reset();
    if (m_AssetRequest) m_AssetRequest->Abort();
    m_AssetRequest.reset();
}

// Names become file paths and parts of download addresses, so separators and ".." are refused:
// "clip_01.mp4" passes, while "a/b.mp4", "a..b" and an empty name do not. The ranges are spelled
// out because the library's character tests depend on the locale and are undefined for negative
// chars.
bool cRemoteCrossPromoData::IsAcceptableAssetName(std::string_view name) {
    if (name.empty() || Contains(name, "..")) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

void cRemoteCrossPromoData::LoadManifest() {
    std::error_code ec;
    // No manifest yet, as on a first start: the package's own assets become the first entries.
    if (!std::filesystem::exists(m_AssetManifestFile, ec)) {
        SeedManifestFromPackage();
        return;
    }
    m_AssetManifest.clear();
    try {
        const auto stored = RemoteDataFile::ReadEncryptedJsonSerialization(m_AssetManifestFile);
        // Thrown rather than returned, so that each kind of damage ends in the one recovery path
        // below.
        if (!stored || !stored->is_object()) throw std::runtime_error("it is not a JSON object");
        // Gathered aside first: a bad entry late in the file then stops the load before a single
        // one has reached m_AssetManifest.
        std::map<std::string, ManifestEntry> entries;
        for (const auto& [name, entry] : stored->items()) {
            const std::string* data = entry.is_object() ? TextMember(entry, "assetData") : nullptr;
            const std::string* crc = entry.is_object() ? TextMember(entry, "crc") : nullptr;
            if (!data || !crc) throw std::runtime_error("the entry " + nlohmann::json(name).dump() + " is not an asset");
            // The names become paths: a manifest that names anything but a plain file is not ours.
            if (!IsAcceptableAssetName(name) || !IsAcceptableAssetName(*data))
                throw std::runtime_error("the entry " + nlohmann::json(name).dump() + " names no plain file");
            entries[name] = {{"assetData", *data}, {"crc", *crc}};
        }
        // Not saved, since these entries have just come from that very file.
        for (const auto& [name, entry] : entries) SetAsset(name, entry.at("assetData"), entry.at("crc"), false);
    } catch (const std::exception& e) {
        // Kept aside rather than deleted, so that a damaged manifest can still be looked at.
        const std::string aside = m_AssetManifestFile + ".bad";
        CrossPromoDebug::Warning("The manifest " + m_AssetManifestFile + " cannot be read (" + e.what() +
                                     "); it is set aside as " + aside + " and seeded again from the package",
                                 this);
        m_AssetManifest.clear();
        // Has to come before the seeding, which ends by writing a new manifest to the same path. A
        // failed rename is only logged, and the seeding goes ahead.
        std::filesystem::rename(m_AssetManifestFile, aside, ec);
        if (ec) CrossPromoDebug::Warning("Could not set aside " + m_AssetManifestFile + ": " + ec.message(), this);
        SeedManifestFromPackage();
    }
}

void cRemoteCrossPromoData::SeedManifestFromPackage() {
    std::optional<std::string> embedded;
    try {
        embedded = RemoteDataFile::ReadEncryptedStreamingAssetsText(cRemoteData::kEmbeddedPrefix + m_SaveAsFileName);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, this);
    }
    if (!embedded || embedded->empty()) {
        CrossPromoDebug::Warning("ERROR - No embedded crcs", this);
    } else {
        const auto document = cRemoteData::ParseBoundedJson(*embedded);
        // Without an object the iterator is a default one that belongs to no document, so the test
        // below must check the document first and compare the iterator only after that.
        const auto crcs = document && document->is_object() ? document->find("crcs") : json::const_iterator();
        if (!document || !document->is_object() || crcs == document->end() || !crcs->is_object()) {
            CrossPromoDebug::Warning("ERROR - embedded crc corrupted", this);
        } else {
            for (const auto& [listed, value] : crcs->items()) {
                if (!IsAcceptableAssetName(listed)) {
                    CrossPromoDebug::Warning("The package's checksum file lists an asset name that is refused: " +
                                                 nlohmann::json(listed).dump(),
                                             this);
                    continue;
                }
                // "catalog.json" is entered as "catalog.json.dat", while "clip.mp4" keeps its
                // name.
                const std::string name = Contains(listed, "json") ? listed + ".dat" : listed;
                // The prefix in the stored data is what later tells GetAssetPath that the file
                // lies in the package. Saving waits for the single write at the end.
                SetAsset(name, cRemoteData::kEmbeddedPrefix + name, cRemoteData::ChecksumText(value), false);
            }
        }
    }
    // Reached on the failing paths too, so a package without usable checksums still leaves a
    // manifest file, and the next start loads that instead of seeding again.
    SaveManifest();
}

// Writes the whole manifest anew each time. A failure is logged and not passed on; the entries
// stay in memory and go out with the next save.
void cRemoteCrossPromoData::SaveManifest() {
    nlohmann::json manifest = nlohmann::json::object();
    for (const auto& [name, entry] : m_AssetManifest) manifest[name] = entry;
    try {
        RemoteDataFile::WriteEncryptedJsonSerialization(m_AssetManifestFile, manifest);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, this);
        CrossPromoDebug::Warning("Error trying to save " + m_AssetManifestFile, this);
    }
}

void cRemoteCrossPromoData::SetAsset(const std::string& assetName, const std::string& assetData,
                                     const std::string& crcValue, bool bSave) {
    // Replaces the whole entry, so the file name and the checksum change together. Both keys are
    // set here, which GetAssetPath relies on.
    m_AssetManifest[assetName] = {{"assetData", assetData}, {"crc", crcValue}};
    CrossPromoDebug::Log("SetAsset(" + assetName + ")", this);
    if (bSave) SaveManifest();
}

// An empty text means that no checksum is held, and ProcessCRCJson then fetches the asset.
std::string cRemoteCrossPromoData::GetAssetCRCValue(const std::string& assetName) const {
    const auto found = m_AssetManifest.find(assetName);
    if (found == m_AssetManifest.end()) return "";
    const auto crc = found->second.find("crc");
    return crc == found->second.end() ? "" : crc->second;
}

void cRemoteCrossPromoData::DataHasChanged() {
    ProcessCRCJson();
    m_DownloadStatus = eDownloadStatus::IDLE;
}

// An unchanged checksum file is processed as well, because an asset whose download failed earlier
// still differs from the manifest and has to be queued again.
void cRemoteCrossPromoData::DataHasNotChanged() {
    ProcessCRCJson();
    m_DownloadStatus = eDownloadStatus::IDLE;
}

void cRemoteCrossPromoData::ProcessCRCJson() {
    const auto document = ParseJsonString();
    const auto found = document ? document->find("crcs") : json::const_iterator();
    if (!document || found == document->end() || !found->is_object()) {
        // Without a "crcs" object all entries go, on the disk too, and GetAssetPath finds nothing
        // until a later checksum file brings the assets back.
        m_AssetManifest.clear();
        SaveManifest();
        OnFinishedDownloadingAssets.Raise(false);
        return;
    }
    json crcs = json::object();
    for (const auto& [name, value] : found->items()) {
        // Names with a leading dot would pass the name test below; they are left out here without
        // a warning.
        if (name.starts_with(".")) continue;
        if (!IsAcceptableAssetName(name)) {
            CrossPromoDebug::Warning(
                "The checksum file lists an asset name that is refused: " + nlohmann::json(name).dump(), this);
            continue;
        }
        crcs[name] = value;
    }
    // The manifest keeps ".json" assets as ".json.dat"; the checksum file lists them without ".dat".
    const auto listedName = [](const std::string& manifestName) {
        // "catalog.json.dat" is looked up as "catalog.json", cut at its last dot; "clip.mp4" is
        // looked up as it stands.
        return manifestName.ends_with(".json.dat") ? manifestName.substr(0, manifestName.rfind('.')) : manifestName;
    };
    // Only the manifest entry is removed; the stored file itself is not touched here.
    const auto removed =
        std::erase_if(m_AssetManifest, [&](const auto& entry) { return !crcs.contains(listedName(entry.first)); });
    if (removed > 0) SaveManifest();
    for (const auto& item : crcs.items()) {
        const std::string& name = item.key();
        const std::string expected = cRemoteData::ChecksumText(item.value());
        const std::string manifestName = Contains(name, ".json") ? name + ".dat" : name;
        const std::string held = GetAssetCRCValue(manifestName);
        // Held "123" against a listed 123 is up to date; a listed 124, or nothing held, leads on
        // to the queue.
        if (!held.empty() && held == expected) continue;
        // Checksum files can be processed while earlier downloads still wait, so a name already in
        // the queue is not added a second time.
        const bool queued = std::any_of(m_AssetsToProcess.begin(), m_AssetsToProcess.end(),
                                        [&](const sRemoteAsset& asset) { return asset.assetName == name; });
        if (!queued) m_AssetsToProcess.push_back({name, expected});
    }
    if (!m_AssetsToProcess.empty()) OnStartDownloadingAssets.Raise();
}

void cRemoteCrossPromoData::Update() {
    if (m_AssetsToProcess.empty() || m_AssetDownloadStatus != eDownloadStatus::IDLE) return;
    // Set before the start: a routine that ends at once puts IDLE back itself, and setting
    // DOWNLOADING after that would block the queue. A start that gives 0 did not run, so the
    // status is undone and a later Update tries again.
    m_AssetDownloadStatus = eDownloadStatus::DOWNLOADING;
    if (StartRoutine(DownloadAsset(m_AssetsToProcess.front())) == 0) m_AssetDownloadStatus = eDownloadStatus::IDLE;
}

void cRemoteCrossPromoData::EndAssetDownload(const std::string& assetName) {
    // Failed assets leave the queue as well, so that one bad file does not hold up the rest. Their
    // manifest checksum still differs, and the next checksum file queues them again.
    std::erase_if(m_AssetsToProcess, [&](const sRemoteAsset& queued) { return queued.assetName == assetName; });
    m_AssetDownloadStatus = eDownloadStatus::IDLE;
}

// Takes the asset by value: the routine outlives the call that starts it, and EndAssetDownload
// erases the queue entry while the name is still in use. Each way out has to pass through
// EndAssetDownload, or Update would wait for ever.
engine::Routine cRemoteCrossPromoData::DownloadAsset(sRemoteAsset asset) {
    std::string url = GetAssetDownloadPath(asset.assetName);
    if (url.empty()) {
        CrossPromoDebug::Log("Can't download data as no URL is provided", this);
        EndAssetDownload(asset.assetName);
        OnFinishedDownloadingAssets.Raise(false);
        co_return;
    }
    auto* manager = cRemoteDataManager::Instance.get();
    url += manager->CacheBustingQuery();
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(manager->RequestTimeoutSeconds());
    request->SetMaxBytes(m_MaxAssetBytes);
    // The member lets OnDisable and OnDestroy abort the transfer; the local handle still serves
    // the code below once the member is reset.
    m_AssetRequest = request;
    co_await request->Send();
    m_AssetRequest.reset();
    if (request->result() != engine::WebRequest::Result::Success) {
        CrossPromoDebug::Warning("Error in request to " + url + ". Response is: " + request->error(), this);
        AssetDownloadFailed(asset.assetName, request->error());
        EndAssetDownload(asset.assetName);
        OnFinishedDownloadingAssets.Raise(false);
        co_return;
    }
    cRemoteDataManager::UpdateOnlineTime(*request);
    const std::string& body = request->text();
    // Taken over the body as received, before it is stored. On a mismatch nothing is written, and
    // the old copy and its entry stay in use.
    const std::string computed = cRemoteData::CrcText(body);
    if (computed != asset.crc) {
        CrossPromoDebug::Warning("Expected and calculated CRC values do not match! Will not process " +
                                     asset.assetName + ". Expected: " + asset.crc + " Calcualated: " + computed,
                                 this);
        EndAssetDownload(asset.assetName);
        OnFinishedDownloadingAssets.Raise(false);
        co_return;
    }
    try {
        // The manifest moves to the new copy only once it is on the disk; otherwise the old copy
        // and its entry stay, and the next checksum file asks for the asset again.
        if (Contains(asset.assetName, ".json")) {
            // "catalog.json" is stored as "catalog.json.dat". The entry gets the bare name without
            // the package prefix, so GetAssetPath looks for it in the download folder.
            const std::string stored = asset.assetName + ".dat";
            if (SaveAsFile(GetDLFileNamePath() + stored, body)) SetAsset(stored, stored, computed, true);
        } else if (SaveBinaryFile(GetDLFileNamePath() + asset.assetName, body)) {
            SetAsset(asset.assetName, asset.assetName, computed, true);
        }
        // The last argument tells whether this was the last waiting asset. It compares with 1
        // because the asset leaves the queue only in EndAssetDownload below, so that call must
        // stay after this line.
        OnAssetDataDownloaded.Raise(asset.assetName, body, m_AssetsToProcess.size() == 1);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, this);
        CrossPromoDebug::Warning("Error in Downloaded File", this);
    }
    EndAssetDownload(asset.assetName);
    // Raised when no asset is left waiting, so listeners such as the video player rebuild after
    // the batch and not after each file.
    if (m_AssetsToProcess.empty()) OnFinishedDownloadingAssets.Raise(true);
}

// For an unknown asset the path is empty and bIsEmbedded keeps the caller's value, so callers set
// it beforehand.
std::string cRemoteCrossPromoData::GetAssetPath(const std::string& assetName, bool& bIsEmbedded) const {
    const auto found = m_AssetManifest.find(assetName);
    if (found == m_AssetManifest.end()) {
        CrossPromoDebug::Log("GetAsset(" + assetName + ") failed", this);
        return "";
    }
    const std::string& data = found->second.at("assetData");
    bIsEmbedded = Contains(data, cRemoteData::kEmbeddedPrefix);
    return (bIsEmbedded ? GetEmbeddedFileNamePath() : GetDLFileNamePath()) + data;
}

std::string cRemoteCrossPromoData::GetAssetDownloadPath(const std::string& assetName) const {
    const std::string folder = GetCrossPromoPath();
    // An empty folder gives an empty address, which DownloadAsset takes as having nowhere to load
    // from.
    return folder.empty() ? "" : folder + assetName;
}

void cRemoteCrossPromoData::AssetDownloadFailed(const std::string&, const std::string&) {}

void cRemoteCrossPromoData::GetCatalogItems(std::vector<sCatalogItem>& items) const {
    bool embedded = false;
    const std::string path = GetAssetPath(kCatalogAsset, embedded);
    CrossPromoDebug::Log("GetCatalogItems : Started - path = " + path, this);
    std::optional<std::string> text;
    if (!path.empty()) {
        try {
            // The package reader is given the bare file name, so the folder that GetAssetPath put
            // in front is taken off again; a downloaded file is read by its full path.
            text = embedded ? RemoteDataFile::ReadStreamingAssetsText(std::filesystem::path(path).filename().string())
                            : RemoteDataFile::ReadText(path);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, this);
        }
    }
    if (!text || text->empty()) {
        CrossPromoDebug::Warning("GetCatalogItems - Catalog doesn't exist at " + path, this);
        return;
    }
    const auto document = cRemoteData::ParseBoundedJson(*text);
    if (!document || !document->is_object()) {
        CrossPromoDebug::Warning("GetCatalogItems : Json was null", this);
        return;
    }
    const auto catalog = document->find("catalog");
    if (catalog == document->end()) {
        CrossPromoDebug::Warning("GetCatalogItems : Doesnt contain catalog", this);
        return;
    }
    if (!catalog->is_array()) {
        CrossPromoDebug::Warning("GetCatalogItems : catalogItems = null", this);
        return;
    }
    // Cleared only now that a catalogue array is at hand; each earlier return leaves the caller's
    // former items in place.
    items.clear();
    for (const json& element : *catalog) {
        if (!element.is_object()) continue;
        const std::string* iosBundle = TextMember(element, "iosBundleID");
        const std::string* video = TextMember(element, "video");
        const std::string* iosId = TextMember(element, "iosID");
        // These three texts are required, and an entry without one of them is skipped while the
        // rest are still read.
        if (!iosBundle || !video || !iosId) continue;
        sCatalogItem item;
        item.m_iosBundleID = *iosBundle;
        const std::string* android = TextMember(element, "androidBundleID");
        item.m_AndroidBundleID = android ? *android : *iosBundle;
        item.m_Tags = Texts(element, "tags");
        item.m_URLSchemes = Texts(element, "urlSchemes");
        // "com.studio.puzzle" gives "varnelpuzzle". Without a dot rfind gives npos, and adding 1
        // makes that 0, so the whole identifier is used.
        const std::string ownScheme = "varnel" + iosBundle->substr(iosBundle->rfind('.') + 1);
        if (std::find(item.m_URLSchemes.begin(), item.m_URLSchemes.end(), ownScheme) == item.m_URLSchemes.end())
            item.m_URLSchemes.push_back(ownScheme);
        const std::string* priority = TextMember(element, "priority");
        // Only text counts: "5" gives 5, while a missing priority, unreadable text or a plain JSON
        // number gives 9999, which sorts behind the smaller values.
        item.m_iPriority = priority ? Kelvane::RemoteData::InvariantParse::Int32(*priority).value_or(9999) : 9999;
        const std::string* gameName = TextMember(element, "gameName");
        item.m_GameName = gameName ? *gameName : "";
        item.m_Video = *video;
        item.m_IOSID = *iosId;
        items.push_back(std::move(item));
    }
}

}  // namespace Kelvane::CrossPromo
