/*
 * Moves one payload between memory, a file and the cloud dictionary. Saving serialises the
 * payload, encrypts it if asked and stages it in an atomic batch; loading reverses this and hands
 * the root to ObjectToSaveData once its class has been checked. Sync uses the same serialiser with
 * Base64 text, and keeps a downloaded copy apart from the live payload until it is taken over. A
 * payload must be present before a save, while a load can start without one.
 */
#include "modules/Save/cSaveDataComponent.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "framework/Crypto/StreamEncryption.h"
#include "framework/Helpers/Base64.h"
#include "framework/Runtime/KelvaneMain.h"
#include "modules/Save/cSaveDataSerializer.h"
#include "modules/Save/cSaveDataTypes.h"
#include "modules/Sync/DB/cVNDatabaseController.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/serialization/SerializationException.h"

namespace Varnel::SaveData {
namespace {

using Kelvane::Base::Helpers::Base64;

// Reading and writing both derive the key here, so a file encrypted under one game ID cannot be
// read back under another.
std::vector<std::uint8_t> StreamKey() { return Base64::Decode(Kelvane::Base::Runtime::KelvaneMain::GetUniqueGameID()); }

}  // namespace

// The single static object is the class's identity: LoadFile and ReplaceSaveDataWithDownloadedData
// compare addresses, not names, so this must keep returning the same object.
const serialization::BoundType& cSaveDataComponent::cSaveData::StaticType() {
    static const serialization::BoundType type{"Varnel.SaveData.cSaveDataComponent+cSaveData"};
    return type;
}

serialization::Node& cSaveDataComponent::cSaveData::WriteGraph(serialization::Graph& graph) const {
    static const serialization::ClassInfo info{
        std::string(StaticType().name), std::string(cSaveDataTypes::kLibrary), {}, {}};
    return graph.AddClass(info);
}

// The copy holds just what WriteGraph puts in the stream; a field left out there is not carried
// over.
std::unique_ptr<cSaveDataComponent::cSaveData> cSaveDataComponent::cSaveData::DeepClone(const cSaveData& obj) {
    return cSaveDataSerializer::DeserializeStrict(cSaveDataSerializer::Serialize(obj));
}

void cSaveDataComponent::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void cSaveDataComponent::Start() {
    LinkRemoteData();
    LinkToDBSync();
}

// The controller may appear after Start, so the check is repeated here until m_bLinked latches;
// after that the controller is not looked up again.
void cSaveDataComponent::Update() { LinkToDBSync(); }

void cSaveDataComponent::LinkToDBSync() {
    if (!m_bLinked && Sync::cVNDatabaseController::GetInstance() != nullptr) m_bLinked = true;
}

void cSaveDataComponent::SerialiseClassForDBSync(SyncDictionary* dict) {
    // Without a dictionary, a sync key or a payload the dictionary is left as it was, so no empty
    // entry is uploaded.
    if (dict == nullptr || m_DBSyncKey.empty() || !m_SaveData) return;
    (*dict)[m_DBSyncKey] = SerializeObjectToString(*m_SaveData);
}

void cSaveDataComponent::DeserialiseClassForDBSync(const SyncDictionary* dict) {
    if (dict == nullptr) return;
    const auto it = dict->find(m_DBSyncKey);
    if (it == dict->end() || it->second.empty()) return;
    try {
        // The text is parsed before the assignment, so a failure keeps the previous downloaded
        // copy as well. Under IGNORE the parsed copy is stored, but neither replaces the payload
        // nor raises the flag.
        m_DownloadedSaveData = DeserializeObjectFromString(it->second);
        if (m_DataSyncReceivedAction == eDataSyncReceivedAction::REPLACE_DATA_IMMEDIATLY) {
            ReplaceSaveDataWithDownloadedData();
        } else if (m_DataSyncReceivedAction == eDataSyncReceivedAction::REPLACE_DATA_WHEN_REQUESTED) {
            m_HasDownloadedSaveData = true;
        }
    } catch (const std::exception&) {
        // A downloaded copy that does not read is ignored; the local payload stays.
    }
}

void cSaveDataComponent::OnDatabaseUploadGameData(SyncDictionary* dict) {
    if (m_DBSyncKey.empty()) return;
    if (m_DataSyncType == eDataSyncType::SERIALIZE_WHOLE_CLASS) SerialiseClassForDBSync(dict);
    if (m_DataSyncType == eDataSyncType::MANUALLY_SELECT_DATA) ProcessDBSyncForUpload(dict);
}

void cSaveDataComponent::OnDatabaseDownloadGameData(const SyncDictionary* dict) {
    if (m_DBSyncKey.empty()) return;
    if (m_DataSyncType == eDataSyncType::SERIALIZE_WHOLE_CLASS) DeserialiseClassForDBSync(dict);
    if (m_DataSyncType == eDataSyncType::MANUALLY_SELECT_DATA) ProcessDBSyncForDownload(dict);
    // Runs for any component with a sync key, even when the dictionary had no entry for it or the
    // copy could not be read, so an override cannot take it as proof of new data.
    AfterDatabaseDownloadGameData();
}

void cSaveDataComponent::ReplaceSaveDataWithDownloadedData() {
    // A downloaded payload of another class is not taken over, yet the flag below is still
    // cleared. Cloning leaves the two payloads independent, so later play does not alter the
    // downloaded copy. The assignment bypasses ObjectToSaveData, so an override of that hook does
    // not run here.
    if (m_DownloadedSaveData && m_SaveData && &m_DownloadedSaveData->Type() == &m_SaveData->Type()) {
        m_SaveData = cSaveData::DeepClone(*m_DownloadedSaveData);
    }
    m_HasDownloadedSaveData = false;
}

std::string cSaveDataComponent::SerializeObjectToString(const cSaveData& o) {
    return Base64::Encode(cSaveDataSerializer::Serialize(o));
}

std::unique_ptr<cSaveDataComponent::cSaveData> cSaveDataComponent::DeserializeObjectFromString(const std::string& str) {
    return cSaveDataSerializer::DeserializeStrict(Base64::Decode(str));
}

std::string cSaveDataComponent::FilePath(const std::string& fileName) {
    return engine::Files::PersistentDataPath().string() + "/" + fileName;
}

std::vector<std::uint8_t> cSaveDataComponent::FileBytes() const {
    // Thrown before anything is staged, so saving without a payload leaves the existing file
    // alone; AfterSave is then skipped.
    if (!m_SaveData) throw std::logic_error("a save component without a payload");
    std::vector<std::uint8_t> plain = cSaveDataSerializer::Serialize(*m_SaveData);
    if (!m_UseEncryption) return plain;
    return Kelvane::Crypto::StreamEncryption::Encrypt(StreamKey(), plain);
}

std::unique_ptr<cSaveDataComponent::cSaveData> cSaveDataComponent::ReadFileBytes(
    std::span<const std::uint8_t> bytes) const {
    // Plain files go through the tolerant reader and decrypted ones through the strict reader, so
    // a change to either reader affects just one kind of file.
    if (!m_UseEncryption) return cSaveDataSerializer::DeserializeTolerant(bytes);
    const std::vector<std::uint8_t> plain = Kelvane::Crypto::StreamEncryption::Decrypt(StreamKey(), bytes);
    return cSaveDataSerializer::DeserializeStrict(plain);
}

void cSaveDataComponent::SaveFile(const std::string& fileName) {
    BeforeSave();
    engine::AtomicWriteBatch batch;
    Stage(fileName, batch);
    // Stage only prepares the replacement and Commit puts it in place. Check throws on failure, so
    // AfterSave runs here only after a successful commit.
    Check(fileName, batch.Commit());
    AfterSave();
}

void cSaveDataComponent::SaveFile(const std::string& fileName, engine::AtomicWriteBatch& batch) {
    BeforeSave();
    Stage(fileName, batch);
    AfterSave();
}

void cSaveDataComponent::Stage(const std::string& fileName, engine::AtomicWriteBatch& batch) const {
    Check(fileName, batch.Replace(FilePath(fileName), FileBytes()));
}

void cSaveDataComponent::Check(const std::string& fileName, const engine::WriteResult& written) {
    if (written) return;
    const std::string message = "cSaveDataComponent.SaveFile( " + fileName + " ) failed with: " + written.error();
    engine::Log::Error(message);
    throw std::runtime_error(message);
}

void cSaveDataComponent::LoadFile(const std::string& fileName) {
    BeforeLoad();
    try {
        std::string reason;
        const std::optional<engine::Bytes> bytes = engine::Files::ReadFile(FilePath(fileName), &reason);
        if (!bytes) throw std::runtime_error(reason);
        std::unique_ptr<cSaveData> root = ReadFileBytes(*bytes);
        // The match is exact, so a payload class derived from PayloadType is refused too.
        // Overrides of ObjectToSaveData depend on this check, since GetSaveData in the
        // achievements component casts without testing.
        if (!root || &root->Type() != &PayloadType()) {
            throw serialization::SerializationException("the file does not hold a " + std::string(PayloadType().name));
        }
        ObjectToSaveData(std::move(root));
    } catch (const std::exception& e) {
        engine::Log::Error("cSaveDataComponent.LoadFile( " + fileName + " ) failed with: " + e.what());
        // Errors thrown by ObjectToSaveData also end up here, so an override that throws gets the
        // file set aside even though it was read correctly.
        SetAside(fileName);
    }
    AfterLoad();
}

// An unreadable file is kept for inspection under another name, so that no later save replaces
// the only copy of the player's progress.
void cSaveDataComponent::SetAside(const std::string& fileName) {
    const std::string path = FilePath(fileName);
    std::error_code ec;
    std::filesystem::rename(path, path + ".bad", ec);
    // The rename also fails when there was no file to begin with, as on a first start; the
    // existence test keeps that case from logging a second error.
    if (ec && std::filesystem::exists(path)) {
        engine::Log::Error("cSaveDataComponent.LoadFile( " + fileName +
                           " ) could not set the file aside: " + ec.message());
    }
}

void cSaveDataComponent::DeleteFile(const std::string& fileName) {
    BeforeDelete();
    std::error_code ec;
    // Removing a file that does not exist sets no error code, so deleting twice is quiet.
    // AfterDelete runs even when the removal failed.
    std::filesystem::remove(FilePath(fileName), ec);
    if (ec) engine::Log::Error("cSaveDataComponent.DeleteFile( " + fileName + " ) failed with: " + ec.message());
    AfterDelete();
}

}  // namespace Varnel::SaveData
