// One named remote data set on the remote-data manager's object: it holds the set's content, loads
// it at start from its cached copy or from the encrypted copy inside the package, downloads a new
// version when the manager's checksum manifest says it changed, verifies it with CRC-32, caches it
// and tells its users through cRemoteDataManager::RemoteDataProcessed. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "platform/engine/Component.h"

namespace engine {
class WebRequest;
}

namespace Kelvane::RemoteData {

class cRemoteData : public engine::Component {
public:
    enum class eFileType { XML = 0, JSON = 1, CRC = 2 };
    enum class eDownloadStatus { IDLE = 0, DOWNLOADING = 1 };

    // The checksum preference of a set is this prefix + the set's name.
    static constexpr const char* kPrefsPrefix = "m_Prefs_";
    // An embedded copy inside the package is this prefix + the cache file name.
    static constexpr const char* kEmbeddedPrefix = "EmbeddedRemoteData_";

    cRemoteData();
    ~cRemoteData() override;

    // Loads the cached or embedded copy; called by the manager at its start.
    virtual void Init();
    // Each sets m_bDataChanged (true, false, false), returns to IDLE and raises RemoteDataProcessed.
    virtual void DataHasChanged();
    virtual void DataHasNotChanged();
    virtual void RemoteDataFailed();
    // A download in flight is abandoned with the source.
    void OnDestroy() override;

    // True when a download started (or one is already running, whose end the caller then waits
    // for). False when `expectedCRC` is the stored checksum: the set is unchanged and
    // RemoteDataProcessed has been raised before this returns.
    bool RequestDownload(const std::string& expectedCRC);
    bool IsDownloading() const { return m_DownloadStatus == eDownloadStatus::DOWNLOADING; }
    void NotifyRemoteDataProcessed();

    // The checksum of the content held, as signed decimal text; empty when none is stored.
    std::string GetSavedCRCValue() const;
    void SetCRCValue(const std::string& value);
    // The set's address on the content network (without the cache-busting query).
    std::string GetDownloadPath() const;
    // The cached copy's full path.
    std::filesystem::path GetFileName() const;

    // XML sets parse the text into a fresh document that replaces the held one only when it parsed
    // (std::runtime_error otherwise); JSON and checksum sets keep the text.
    void SetData(const std::string& dataText);
    // Writes the cached copy safely (the old one survives a failure). False, with the reason
    // logged, when it could not be written.
    bool SaveAsFile();
    void LoadSavedFile();

    const std::string& GetJsonString() const { return m_DownloadedJson; }
    // The parsed text of a JSON or checksum set when it is a JSON object (members in document
    // order) with at most kMaxJsonDepth levels of objects and arrays; nullopt otherwise.
    std::optional<nlohmann::ordered_json> ParseJsonString() const;
    static constexpr int kMaxJsonDepth = 64;
    // Any downloaded JSON text, with the same depth limit; nullopt when it does not parse or is
    // nested too deep (then `tooDeep`, when given, is set).
    static std::optional<nlohmann::ordered_json> ParseBoundedJson(const std::string& text, bool* tooDeep = nullptr);
    // A checksum file's value as the manifests compare it: a string as it stands, a number by its text.
    static std::string ChecksumText(const nlohmann::ordered_json& value);
    // The held document of an XML set, or null.
    const pugi::xml_document* GetXmlDocument() const { return m_DownloadedXml.get(); }
    // For a reader that refuses the value of a key in a download it is told of: the element that
    // `nodeName` selects goes back to what it was in the document held before (or is removed
    // when that had none), and the cached copy is rewritten once the readers have been told, so
    // a restart starts from the last good value too. Outside a download's event it does nothing.
    void KeepLastGoodValue(const std::string& nodeName);

    // The XML getters return the default when this is not an XML set, no document is held, the
    // expression selects nothing or the text does not parse. A null `passedNode` means the document.
    pugi::xml_node GetNodeFromXML(const std::string& nodeName, pugi::xml_node passedNode = {}) const;
    std::string GetStringFromXml(const std::string& nodeName, pugi::xml_node passedNode,
                                 const std::string& defaultValue) const;
    std::string GetStringFromXmlAttribute(const std::string& attributeName, pugi::xml_node passedNode,
                                          const std::string& defaultValue) const;
    int GetIntFromXml(const std::string& nodeName, pugi::xml_node passedNode, int defaultValue) const;
    int GetIntFromXmlAttribute(const std::string& attributeName, pugi::xml_node passedNode, int defaultValue) const;
    float GetFloatFromXml(const std::string& nodeName, pugi::xml_node passedNode, float defaultValue) const;
    float GetFloatFromXmlAttribute(const std::string& attributeName, pugi::xml_node passedNode,
                                   float defaultValue) const;
    bool GetBoolFromXml(const std::string& nodeName, pugi::xml_node passedNode, bool defaultValue) const;

    // The signed decimal text of the CRC-32 of the bytes.
    static std::string CrcText(const std::string& bytes);

    eDownloadStatus m_DownloadStatus = eDownloadStatus::IDLE;
    std::string m_CRCName;
    eFileType m_FileType = eFileType::XML;
    std::string m_CRCFileExtension = ".xml";
    bool m_SaveDownloadedFile = true;
    std::string m_SaveAsFileName = "vndl001.dat";
    std::unique_ptr<pugi::xml_document> m_DownloadedXml;
    std::string m_DownloadedJson;
    std::string m_ExpectedCRCValue;
    bool m_HaveProcessedData = false;
    bool m_bDataChanged = false;
    // Largest download accepted; a larger one fails and the content held stays.
    std::int64_t m_MaxDownloadBytes = 4 * 1024 * 1024;

protected:
    // The text held, as it would be cached: the document re-serialised for XML sets.
    std::string HeldText() const;

private:
    engine::Routine DownloadFile();

    std::shared_ptr<engine::WebRequest> m_Request;
    // The XML document a download replaced, while its readers are being told.
    std::unique_ptr<pugi::xml_document> m_ReplacedXml;
    bool m_CacheOutdated = false;
};

}  // namespace Kelvane::RemoteData
