/*
 * Fetches one remote document, checks it against an expected checksum, caches it on disk and
 * offers typed reads of it. Init loads the cached or embedded copy, and RequestDownload compares
 * the expected checksum with the saved one before it starts DownloadFile. A download passes
 * through SetData, SaveAsFile and DataHasChanged in that order, and its checksum is recorded last.
 * While DataHasChanged runs, the former XML document is still held for KeepLastGoodValue. The
 * typed getters return the caller's default when a value cannot be read.
 */
#include "framework/RemoteData/cRemoteData.h"

#include <sstream>
#include <stdexcept>

#include "framework/Helpers/Crc32.h"
#include "framework/RemoteData/InvariantParse.h"
#include "framework/RemoteData/LengthPrefixedString.h"
#include "framework/RemoteData/RemoteDataFile.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/WebRequest.h"

namespace Kelvane::RemoteData {

namespace {

// All text below a node, as the document's readers see it; an attribute's or a text node's text
// is its value. The
// walk goes without recursion: a downloaded document may nest deeper than the stack would allow.
void AppendInnerText(pugi::xml_node node, std::string& out) {
    // Goes down into elements with children, else to the next sibling, climbing when there is
    // none: an element holding x, a child holding y, then z gives "xyz". Stopping the climb at
    // node keeps the walk out of node's own siblings.
    for (pugi::xml_node at = node.first_child(); at;) {
        if (at.type() == pugi::node_pcdata || at.type() == pugi::node_cdata) out += at.value();
        if (at.type() == pugi::node_element && at.first_child()) {
            at = at.first_child();
            continue;
        }
        while (at != node && !at.next_sibling()) at = at.parent();
        if (at == node) break;
        at = at.next_sibling();
    }
}

std::string InnerText(const pugi::xpath_node& selected) {
    if (selected.attribute()) return selected.attribute().value();
    const pugi::xml_node_type type = selected.node().type();
    if (type == pugi::node_pcdata || type == pugi::node_cdata) return selected.node().value();
    std::string text;
    AppendInnerText(selected.node(), text);
    return text;
}

}  // namespace

cRemoteData::cRemoteData() = default;
cRemoteData::~cRemoteData() = default;

void cRemoteData::Init() {
    m_HaveProcessedData = false;
    switch (m_FileType) {
        case eFileType::CRC: m_CRCFileExtension = ".crc"; break;
        case eFileType::JSON: m_CRCFileExtension = ".json"; break;
        case eFileType::XML:
            m_CRCFileExtension = ".xml";
            if (!m_DownloadedXml) m_DownloadedXml = std::make_unique<pugi::xml_document>();
            break;
    }
    LoadSavedFile();
}

void cRemoteData::DataHasChanged() {
    m_bDataChanged = true;
    NotifyRemoteDataProcessed();
}

void cRemoteData::DataHasNotChanged() {
    m_bDataChanged = false;
    NotifyRemoteDataProcessed();
}

void cRemoteData::RemoteDataFailed() {
    // A failure is reported like unchanged data: the content held and the saved checksum stay as
    // they were.
    m_bDataChanged = false;
    NotifyRemoteDataProcessed();
}

void cRemoteData::OnDestroy() {
    if (m_Request) m_Request->Abort();
}

bool cRemoteData::RequestDownload(const std::string& expectedCRC) {
    // A source fetches one file at a time; a caller asking again waits for the running download.
    if (IsDownloading()) return true;
    // A match runs DataHasNotChanged before the return and is the one case that returns false.
    // True also covers a routine that could not start, which RemoteDataFailed has then reported.
    if (expectedCRC == GetSavedCRCValue()) {
        DataHasNotChanged();
        return false;
    }
    m_ExpectedCRCValue = expectedCRC;
    m_DownloadStatus = eDownloadStatus::DOWNLOADING;
    if (StartRoutine(DownloadFile()) == 0) RemoteDataFailed();
    return true;
}

void cRemoteData::NotifyRemoteDataProcessed() {
    // The manager's handler runs with the status already idle and, on the first notification after
    // Init, with m_HaveProcessedData still false.
    m_DownloadStatus = eDownloadStatus::IDLE;
    if (auto* manager = cRemoteDataManager::Instance.get()) manager->NotifyRemoteDataProcessed(*this, m_CRCName);
    m_HaveProcessedData = true;
}

std::string cRemoteData::GetSavedCRCValue() const {
    return engine::PlayerPrefs::GetString(kPrefsPrefix + m_CRCName, "");
}

void cRemoteData::SetCRCValue(const std::string& value) {
    engine::Log::Info("Setting CRC value to: " + value, this);
    engine::PlayerPrefs::SetString(kPrefsPrefix + m_CRCName, value);
    // The checksum describes the cached copy on disk, so it is committed with it.
    engine::PlayerPrefs::Save();
}

std::string cRemoteData::GetDownloadPath() const {
    const auto* manager = cRemoteDataManager::Instance.get();
    if (!manager) return "";
    const std::string folder = manager->GetComponentPath();
    if (folder.empty()) return "";
    // A set named "abc" is at "abc/abc.crc" below the folder as a CRC file, and at "abc.json" or
    // "abc.xml" otherwise. An empty result means there is no address, which DownloadFile treats as
    // a failure.
    if (m_FileType == eFileType::CRC) return folder + m_CRCName + "/" + m_CRCName + ".crc";
    return folder + m_CRCName + m_CRCFileExtension;
}

std::filesystem::path cRemoteData::GetFileName() const {
    return engine::Files::PersistentDataPath() / m_SaveAsFileName;
}

void cRemoteData::SetData(const std::string& dataText) {
    if (m_FileType != eFileType::XML) {
        m_DownloadedJson = dataText;
        return;
    }
    // Parsing into a new document leaves m_DownloadedXml unchanged when the text is not XML.
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed = document->load_buffer(dataText.data(), dataText.size());
    if (!parsed)
        throw std::runtime_error("The " + m_CRCName + " document is not XML: " + parsed.description() + " at offset " +
                                 std::to_string(parsed.offset));
    m_DownloadedXml = std::move(document);
}

std::string cRemoteData::HeldText() const {
    if (m_FileType != eFileType::XML) return m_DownloadedJson;
    if (!m_DownloadedXml) return "";
    std::ostringstream out;
    // Raw output adds no indentation and no declaration is written, so the cached bytes can differ
    // from the download. The checksum therefore has to come from the downloaded text, not from the
    // file.
    m_DownloadedXml->save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

bool cRemoteData::SaveAsFile() {
    if (!m_SaveDownloadedFile || m_SaveAsFileName.empty()) return true;
    const engine::WriteResult written =
        engine::Files::WriteFileAtomic(GetFileName(), LengthPrefixedString::Encode(HeldText()));
    if (written) return true;
    engine::Log::Error(written.error(), this);
    engine::Log::Error("Error trying to save downloaded file", this);
    return false;
}

void cRemoteData::LoadSavedFile() {
    if (!m_SaveDownloadedFile || m_SaveAsFileName.empty()) return;
    std::error_code ec;
    // A saved file takes precedence: once it exists the embedded copy is not looked at, even if
    // the file cannot be decoded.
    if (std::filesystem::is_regular_file(GetFileName(), ec)) {
        try {
            const auto bytes = engine::Files::ReadFile(GetFileName());
            if (!bytes) throw std::runtime_error("Could not read " + GetFileName().string());
            const std::string text = LengthPrefixedString::Decode(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
            if (!text.empty()) SetData(text);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, this);
            engine::Log::Error("Error trying to load saved downloaded file", this);
            // An empty checksum differs from any non-empty expected one, so the next
            // RequestDownload fetches the set anew.
            SetCRCValue("");
        }
        return;
    }
    std::optional<std::string> embedded;
    try {
        embedded = RemoteDataFile::ReadEncryptedStreamingAssetsText(kEmbeddedPrefix + m_SaveAsFileName);
    } catch (const std::exception& e) {
        // An embedded copy this build cannot read counts as none: the first download replaces it.
        engine::Log::Exception(e, this);
    }
    if (!embedded || embedded->empty()) {
        SetCRCValue("");
        return;
    }
    try {
        SetData(*embedded);
        // Recorded after SetData has accepted the text. When this same checksum is expected later,
        // RequestDownload ends without a download.
        SetCRCValue(CrcText(*embedded));
    } catch (const std::exception& e) {
        engine::Log::Exception(e, this);
        SetCRCValue("");
    }
}

std::optional<nlohmann::ordered_json> cRemoteData::ParseJsonString() const {
    if (m_FileType == eFileType::XML || m_DownloadedJson.empty()) return std::nullopt;
    auto parsed = ParseBoundedJson(m_DownloadedJson);
    // A top-level array such as [1] or a bare number is refused too, so callers can look up
    // members directly.
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

std::string cRemoteData::ChecksumText(const nlohmann::ordered_json& value) {
    // A string gives its characters without quotes, so "123" and the number 123 yield the same
    // text and compare equal.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::optional<nlohmann::ordered_json> cRemoteData::ParseBoundedJson(const std::string& text, bool* tooDeepOut) {
    // Parsing is iterative, but copying or writing out a value recurses once per level, so a
    // document nested deeper than any data set is refused before it can exhaust the stack. Values
    // past the limit are dropped as they are read, so the refused document never grows deep either.
    bool tooDeep = false;
    const auto limit = [&tooDeep](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
        // The flag stays set once raised, so every later event is refused as well and parsing adds
        // nothing more.
        if (depth >= kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    auto parsed = nlohmann::ordered_json::parse(text, limit, /*allow_exceptions=*/false);
    // The out flag tells a document that is too deep from one that is malformed, as both return
    // nullopt.
    if (tooDeepOut) *tooDeepOut = tooDeep;
    if (tooDeep || parsed.is_discarded()) return std::nullopt;
    return parsed;
}

std::string cRemoteData::CrcText(const std::string& bytes) {
    // The checksum is written as a signed 32-bit number: 0xFFFFFFFF becomes "-1". Expected values
    // must use the same form, since they are compared as text.
    return std::to_string(static_cast<std::int32_t>(Kelvane::Base::Helpers::Crc32().ComputeChecksum(bytes)));
}

engine::Routine cRemoteData::DownloadFile() {
    auto* manager = cRemoteDataManager::Instance.get();
    std::string url = GetDownloadPath();
    if (!manager || url.empty()) {
        RemoteDataFailed();
        co_return;
    }
    url += manager->CacheBustingQuery();
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(manager->RequestTimeoutSeconds());
    request->SetMaxBytes(m_MaxDownloadBytes);
    m_Request = request;
    co_await request->Send();
    m_Request.reset();
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Log::Warning("Remote data " + m_CRCName + ": " + url + " failed: " + request->error(), this);
        RemoteDataFailed();
        co_return;
    }
    cRemoteDataManager::UpdateOnlineTime(*request);
    try {
        const std::string& text = request->text();
        const std::string checksum = CrcText(text);
        if (checksum != m_ExpectedCRCValue) {
            engine::Log::Warning("Remote data " + m_CRCName + ": the download's checksum " + checksum +
                                     " is not the expected " + m_ExpectedCRCValue,
                                 this);
            RemoteDataFailed();
            co_return;
        }
        // A set its readers would refuse for its depth is not kept either: neither cached nor
        // checksummed, so the content held stays and the next run asks again.
        bool tooDeep = false;
        if (m_FileType != eFileType::XML && !ParseBoundedJson(text, &tooDeep) && tooDeep) {
            engine::Log::Error("Remote data " + m_CRCName + ": the download nests deeper than " +
                                   std::to_string(kMaxJsonDepth) + " levels and is refused",
                               this);
            RemoteDataFailed();
            co_return;
        }
        // The former document moves aside so that KeepLastGoodValue can copy from it during
        // DataHasChanged; if SetData throws, it is moved back.
        if (m_FileType == eFileType::XML) m_ReplacedXml = std::move(m_DownloadedXml);
        try {
            SetData(text);
        } catch (...) {
            m_DownloadedXml = std::move(m_ReplacedXml);
            throw;
        }
        bool cached = SaveAsFile();
        DataHasChanged();
        m_ReplacedXml.reset();
        // KeepLastGoodValue may have altered the document after the first save, so the file is
        // written again. If either write fails, the checksum is not recorded.
        if (m_CacheOutdated && cached) cached = SaveAsFile();
        m_CacheOutdated = false;
        // Without a cached copy the old checksum stays, so the next run fetches the set again.
        if (cached) SetCRCValue(checksum);
    } catch (const std::exception& e) {
        m_ReplacedXml.reset();
        m_CacheOutdated = false;
        engine::Log::Exception(e, this);
    }
    // An exception can skip NotifyRemoteDataProcessed, which otherwise resets the status, so it is
    // reset here too.
    m_DownloadStatus = eDownloadStatus::IDLE;
}

void cRemoteData::KeepLastGoodValue(const std::string& nodeName) {
    // Takes effect when called from within DataHasChanged during a download; once that has
    // returned, no replaced document is held and the call does nothing.
    if (!m_ReplacedXml || !m_DownloadedXml) return;
    try {
        const pugi::xml_node refused = m_DownloadedXml->select_node(nodeName.c_str()).node();
        // The document node has no parent and cannot be replaced this way.
        if (!refused || !refused.parent()) return;
        const pugi::xml_node good = m_ReplacedXml->select_node(nodeName.c_str()).node();
        pugi::xml_node parent = refused.parent();
        // The copy goes in beside the refused node before that one is removed, so it takes the
        // same place among its siblings. With 5 held before and "abc" refused, the node reads 5
        // again; with no former node, the refused one is simply removed.
        if (good) parent.insert_copy_after(good, refused);
        parent.remove_child(refused);
        m_CacheOutdated = true;
    } catch (const pugi::xpath_exception& e) {
        engine::Log::Warning("Remote data " + m_CRCName + ": " + nodeName + " is not a node path: " + e.what(), this);
    }
}

pugi::xml_node cRemoteData::GetNodeFromXML(const std::string& nodeName, pugi::xml_node passedNode) const {
    if (m_FileType != eFileType::XML || !m_DownloadedXml) return {};
    try {
        // Without a node the path starts at the document. A path that selects an attribute gives
        // an empty node here, while GetStringFromXml reads its value.
        const pugi::xml_node base = passedNode ? passedNode : static_cast<pugi::xml_node>(*m_DownloadedXml);
        return base.select_node(nodeName.c_str()).node();
    } catch (const pugi::xpath_exception&) {
        return {};
    }
}

std::string cRemoteData::GetStringFromXml(const std::string& nodeName, pugi::xml_node passedNode,
                                          const std::string& defaultValue) const {
    if (m_FileType != eFileType::XML || !m_DownloadedXml) return defaultValue;
    try {
        const pugi::xml_node base = passedNode ? passedNode : static_cast<pugi::xml_node>(*m_DownloadedXml);
        const pugi::xpath_node selected = base.select_node(nodeName.c_str());
        // A node that exists but is empty gives the empty text, not the default; the number and
        // truth getters, which parse that text, do give the default.
        if (!selected) return defaultValue;
        return InnerText(selected);
    } catch (const pugi::xpath_exception&) {
        return defaultValue;
    }
}

std::string cRemoteData::GetStringFromXmlAttribute(const std::string& attributeName, pugi::xml_node passedNode,
                                                   const std::string& defaultValue) const {
    // The document itself has no attributes, so without a node there is nothing to read.
    if (m_FileType != eFileType::XML || !m_DownloadedXml || !passedNode) return defaultValue;
    const pugi::xml_attribute attribute = passedNode.attribute(attributeName.c_str());
    return attribute ? std::string(attribute.value()) : defaultValue;
}

// A missing node or attribute reads as the empty text, which no number or truth value parses from.
int cRemoteData::GetIntFromXml(const std::string& nodeName, pugi::xml_node passedNode, int defaultValue) const {
    return InvariantParse::Int32(GetStringFromXml(nodeName, passedNode, "")).value_or(defaultValue);
}

int cRemoteData::GetIntFromXmlAttribute(const std::string& attributeName, pugi::xml_node passedNode,
                                        int defaultValue) const {
    return InvariantParse::Int32(GetStringFromXmlAttribute(attributeName, passedNode, "")).value_or(defaultValue);
}

float cRemoteData::GetFloatFromXml(const std::string& nodeName, pugi::xml_node passedNode, float defaultValue) const {
    // Text that Single cannot parse gives the default, just as a missing node does.
    return InvariantParse::Single(GetStringFromXml(nodeName, passedNode, "")).value_or(defaultValue);
}

float cRemoteData::GetFloatFromXmlAttribute(const std::string& attributeName, pugi::xml_node passedNode,
                                            float defaultValue) const {
    return InvariantParse::Single(GetStringFromXmlAttribute(attributeName, passedNode, "")).value_or(defaultValue);
}

bool cRemoteData::GetBoolFromXml(const std::string& nodeName, pugi::xml_node passedNode, bool defaultValue) const {
    return InvariantParse::Boolean(GetStringFromXml(nodeName, passedNode, "")).value_or(defaultValue);
}

}  // namespace Kelvane::RemoteData
