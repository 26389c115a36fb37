/*
 * Keeps the checksum text in m_DownloadedCRCJson, filled from the saved file, the embedded copy or
 * the server. Init loads a stored copy; RequestDownload starts the DownloadCRC routine, with
 * m_DownloadStatus keeping a second one out. A successful download replaces the text, saves it and
 * then calls DataHasChanged, so a subclass sees the new data there.
 */
#include "framework/CrossPromo/cCrossPromoCRC.h"

#include <stdexcept>

#include "framework/CrossPromo/CrossPromoDebug.h"
#include "framework/RemoteData/RemoteDataFile.h"
#include "framework/RemoteData/cRemoteData.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/WebRequest.h"

namespace Kelvane::CrossPromo {

using Kelvane::RemoteData::RemoteDataFile;
using Kelvane::RemoteData::cRemoteData;
using Kelvane::RemoteData::cRemoteDataManager;

void cCrossPromoCRC::Init() { LoadSavedFile(); }

void cCrossPromoCRC::DataHasChanged() { m_DownloadStatus = eDownloadStatus::IDLE; }
void cCrossPromoCRC::DataHasNotChanged() { m_DownloadStatus = eDownloadStatus::IDLE; }
void cCrossPromoCRC::RemoteDataFailed() { m_DownloadStatus = eDownloadStatus::IDLE; }
void cCrossPromoCRC::NotifyRemoteDataProcessed() { m_DownloadStatus = eDownloadStatus::IDLE; }

void cCrossPromoCRC::RequestDownload() {
    // The main remote data asks at every manifest attempt; one download at a time is enough.
    if (IsDownloading()) return;
    // Set before the routine starts, so that a routine which ends at once and returns to IDLE is
    // not overwritten.
    m_DownloadStatus = eDownloadStatus::DOWNLOADING;
    // A result of 0 is taken as not started; without the reset later requests would be ignored.
    if (StartRoutine(DownloadCRC()) == 0) m_DownloadStatus = eDownloadStatus::IDLE;
}

std::string cCrossPromoCRC::GetCrossPromoPath() const {
    const auto* manager = cRemoteDataManager::Instance.get();
    const std::string top = manager ? manager->GetTopLevelPath() : "";
    // The top-level path has to bring its own trailing slash, as none is added here.
    return top.empty() ? "" : top + "res/CrossPromo/" + ConfigurationName() + "/";
}

std::string cCrossPromoCRC::GetCRCCrossPromoPath() const {
    const std::string folder = GetCrossPromoPath();
    // A folder that is not empty means the manager exists, so Instance can be used here.
    return folder.empty() ? "" : folder + cRemoteDataManager::Instance->m_CrcFileName;
}

// Ends in the prefix, not in a slash: the default name gives "_crossPromo_CrossPromo001.dat" in
// the data folder.
std::string cCrossPromoCRC::GetDLFileNamePath() const {
    return engine::Files::PersistentDataPath().string() + "/" + kDownloadPrefix;
}

std::string cCrossPromoCRC::GetDLFileName() const { return GetDLFileNamePath() + m_SaveAsFileName; }

std::string cCrossPromoCRC::GetEmbeddedFileNamePath() const { return engine::Files::PackagePath().string() + "/"; }

// Parses afresh on each call; malformed text and valid JSON that is not an object, such as an
// array, both give nullopt.
std::optional<nlohmann::ordered_json> cCrossPromoCRC::ParseJsonString() const {
    auto parsed = cRemoteData::ParseBoundedJson(m_DownloadedCRCJson);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

// Turns a write exception into a logged false, so a failed save does not end the download routine
// early.
bool cCrossPromoCRC::SaveAsFile(const std::string& filename, const std::string& text) {
    try {
        RemoteDataFile::WriteText(filename, text);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, this);
        CrossPromoDebug::Warning("Error trying to save downloaded file", this);
        return false;
    }
}

bool cCrossPromoCRC::SaveBinaryFile(const std::string& filename, std::string_view bytes) {
    try {
        RemoteDataFile::WriteBytes(filename, std::span<const std::uint8_t>(
                                                 reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, this);
        CrossPromoDebug::Warning("Error trying to save downloaded file: " + filename, this);
        return false;
    }
}

// A saved file takes precedence over the embedded copy, and an empty m_SaveAsFileName turns
// loading off.
void cCrossPromoCRC::LoadSavedFile() {
    if (m_SaveAsFileName.empty()) return;
    const std::string saved = GetDLFileName();
    std::error_code ec;
    // With the error code a failed check does not throw but counts as no file, which leads on to
    // the embedded copy.
    if (std::filesystem::exists(saved, ec)) {
        try {
            const auto text = RemoteDataFile::ReadText(saved);
            if (!text) throw std::runtime_error("Could not read " + saved);
            if (!text->empty()) m_DownloadedCRCJson = *text;
        } catch (const std::exception& e) {
            engine::Log::Exception(e, this);
            CrossPromoDebug::Warning("Error trying to load saved downloaded file", this);
        }
        // Also reached when the saved file was empty or unreadable: the text then stays as it was
        // and the embedded copy is not tried.
        return;
    }
    const std::string embeddedName = cRemoteData::kEmbeddedPrefix + m_SaveAsFileName;
    std::optional<std::string> embedded;
    try {
        embedded = RemoteDataFile::ReadEncryptedStreamingAssetsText(embeddedName);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, this);
    }
    // A missing, empty or failed embedded read all end here, with the current text unchanged.
    if (!embedded || embedded->empty()) {
        CrossPromoDebug::Warning("No file exists with filename " + saved + "\nand could not load embedded file", this);
        return;
    }
    m_DownloadedCRCJson = *embedded;
}

void cCrossPromoCRC::OnDisable() {
    // The routine ends with the object's activity; a later request must be able to start afresh.
    if (m_Request) m_Request->Abort();
    m_Request.reset();
    m_DownloadStatus = eDownloadStatus::IDLE;
}

// After OnDisable the pointer is already null and this does nothing.
void cCrossPromoCRC::OnDestroy() {
    if (m_Request) m_Request->Abort();
    m_Request.reset();
}

engine::Routine cCrossPromoCRC::DownloadCRC() {
    std::string url = GetCRCCrossPromoPath();
    if (url.empty()) {
        CrossPromoDebug::Log("Can't download data as no URL is provided", this);
        m_DownloadStatus = eDownloadStatus::IDLE;
        co_return;
    }
    CrossPromoDebug::Log("Downloading CrossPromo crc from: " + url, this);
    auto* manager = cRemoteDataManager::Instance.get();
    // The URL was not empty, so the manager is not null here.
    url += manager->CacheBustingQuery();
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(manager->RequestTimeoutSeconds());
    request->SetMaxBytes(m_MaxCRCBytes);
    // The member lets OnDisable and OnDestroy abort the transfer; the local pointer keeps the
    // request alive after they reset the member.
    m_Request = request;
    co_await request->Send();
    m_Request.reset();
    if (request->result() != engine::WebRequest::Result::Success) {
        CrossPromoDebug::Warning("Error in request to " + url + ". Response is: " + request->error(), this);
        // This path leaves the return to IDLE to RemoteDataFailed, so an override must call the
        // base or set the status itself, or later requests are ignored.
        RemoteDataFailed();
        co_return;
    }
    try {
        cRemoteDataManager::UpdateOnlineTime(*request);
        m_DownloadedCRCJson = request->text();
        // The new text is already in memory, so it is used even when the save fails.
        if (!m_SaveAsFileName.empty()) SaveAsFile(GetDLFileName(), m_DownloadedCRCJson);
        DataHasChanged();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, this);
    }
    // Reached after an exception too, so an override of DataHasChanged that throws cannot leave
    // the status at DOWNLOADING.
    m_DownloadStatus = eDownloadStatus::IDLE;
}

}  // namespace Kelvane::CrossPromo
