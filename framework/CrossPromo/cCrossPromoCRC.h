// The cross-promotion checksum file: loads the last downloaded copy (or the package's copy on a first
// start) and downloads a fresh one from the promotion folder of the content network whenever the
// main remote data fetches its manifest. What the file means is the subclass's business. Main thread
// only; the download is a routine resumed each frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"

namespace engine {
class WebRequest;
}

namespace Kelvane::CrossPromo {

class cCrossPromoCRC : public engine::Component {
public:
    enum class eDownloadStatus { IDLE = 0, DOWNLOADING = 1 };

    // Downloaded files in the data folder are this prefix + their name.
    static constexpr const char* kDownloadPrefix = "_crossPromo_";
    static constexpr const char* kDefaultSaveAsFileName = "CrossPromo001.dat";

    // The configuration folder of this build on the server.
    virtual std::string ConfigurationName() const = 0;
    // Loads the stored checksum file; called by the video player when it is created.
    virtual void Init();
    // The outcome of a checksum download; the base only returns to IDLE.
    virtual void DataHasChanged();
    virtual void DataHasNotChanged();
    virtual void RemoteDataFailed();

    // Starts the checksum download; ignored while one is running.
    void RequestDownload();
    bool IsDownloading() const { return m_DownloadStatus == eDownloadStatus::DOWNLOADING; }

    // "https://" + root + "/res/CrossPromo/" + configuration + "/"; empty without a download root.
    std::string GetCrossPromoPath() const;
    // The promotion folder + the remote-data manager's checksum file name.
    std::string GetCRCCrossPromoPath() const;
    // Data folder + "/_crossPromo_": the start of every downloaded file's path.
    std::string GetDLFileNamePath() const;
    std::string GetDLFileName() const;
    // The package folder + "/".
    std::string GetEmbeddedFileNamePath() const;

    // The checksum text when it is a JSON object within the remote data's nesting limit.
    std::optional<nlohmann::ordered_json> ParseJsonString() const;
    const std::string& GetJsonString() const { return m_DownloadedCRCJson; }
    void SetData(const std::string& text) { m_DownloadedCRCJson = text; }
    // Write the file safely (the old one survives a failure); false, logged, when it could not.
    bool SaveAsFile(const std::string& filename, const std::string& text);
    bool SaveBinaryFile(const std::string& filename, std::string_view bytes);
    void NotifyRemoteDataProcessed();
    void LoadSavedFile();

    void OnDisable() override;
    void OnDestroy() override;

    eDownloadStatus m_DownloadStatus = eDownloadStatus::IDLE;
    std::string m_SaveAsFileName = kDefaultSaveAsFileName;
    std::string m_DownloadedCRCJson;
    // The checksum file lists a few names: a few kilobytes.
    std::int64_t m_MaxCRCBytes = 256 * 1024;

private:
    engine::Routine DownloadCRC();

    std::shared_ptr<engine::WebRequest> m_Request;
};

}  // namespace Kelvane::CrossPromo
