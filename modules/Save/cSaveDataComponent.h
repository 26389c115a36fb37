// The base of every save component: one payload under a unique key, written to and read from one
// file of the persistent data folder as an MS-NRBF object graph (optionally inside the encrypted
// stream format), with hooks around every step and the cloud-sync entry points.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Files.h"
#include "platform/serialization/BoundType.h"
#include "platform/serialization/Graph.h"

namespace Varnel::SaveData {

class cSaveDataComponent : public engine::Component {
public:
    enum class eDataSyncType { NO_SYNC = 0, SERIALIZE_WHOLE_CLASS = 1, MANUALLY_SELECT_DATA = 2 };
    enum class eDataSyncReceivedAction { IGNORE = 0, REPLACE_DATA_IMMEDIATLY = 1, REPLACE_DATA_WHEN_REQUESTED = 2 };

    // The serialisable base of every payload; it has no members of its own.
    class cSaveData {
    public:
        cSaveData() = default;
        cSaveData(const cSaveData&) = delete;
        cSaveData& operator=(const cSaveData&) = delete;
        virtual ~cSaveData() = default;

        static const serialization::BoundType& StaticType();
        // The payload's class as the stream names it.
        virtual const serialization::BoundType& Type() const { return StaticType(); }
        // Adds the payload's object graph to `graph` and returns its root.
        virtual serialization::Node& WriteGraph(serialization::Graph& graph) const;

        // A copy made by writing the object with the binary serialiser and reading it back.
        static std::unique_ptr<cSaveData> DeepClone(const cSaveData& obj);
    };

    // The cloud sync's dictionary: payload key -> Base64 text.
    using SyncDictionary = std::map<std::string, std::string>;

    // Editor-set.
    std::string m_SaveKey;
    bool m_UseEncryption = false;
    eDataSyncType m_DataSyncType = eDataSyncType::NO_SYNC;
    eDataSyncReceivedAction m_DataSyncReceivedAction = eDataSyncReceivedAction::IGNORE;
    std::string m_DBSyncKey;

    const std::string& SaveKey() const { return m_SaveKey; }
    cSaveData* SaveData() const { return m_SaveData.get(); }
    void SetSaveData(std::unique_ptr<cSaveData> saveData) { m_SaveData = std::move(saveData); }
    cSaveData* DownloadedSaveData() const { return m_DownloadedSaveData.get(); }

    // The payload class this component holds; a file whose root is of another class is refused.
    virtual const serialization::BoundType& PayloadType() const = 0;

    // Keeps the object across scene loads; every save component replaces it with its own.
    void Awake() override;
    void Start() override;
    void Update() override;

    virtual void LinkRemoteData() {}
    // Notes once that the cloud score sync's controller exists.
    virtual void LinkToDBSync();
    virtual void AfterDatabaseDownloadGameData() {}
    virtual void SerialiseClassForDBSync(SyncDictionary* dict);
    virtual void DeserialiseClassForDBSync(const SyncDictionary* dict);
    virtual void ProcessDBSyncForUpload(SyncDictionary*) {}
    virtual void ProcessDBSyncForDownload(const SyncDictionary*) {}
    virtual void BeforeSave() {}
    virtual void AfterSave() {}
    virtual void FileNotFound() {}
    virtual void BeforeLoad() {}
    virtual void AfterLoad() {}
    virtual void BeforeDelete() {}
    virtual void AfterDelete() {}
    // Takes a freshly read root object (of PayloadType) as the payload.
    virtual void ObjectToSaveData(std::unique_ptr<cSaveData> obj) = 0;

    // `fileName` is the bare name inside the persistent data folder. A write goes to a temporary
    // file that replaces the old one only when complete; a failure is logged and thrown, and the
    // old file stays. A read that fails for any reason is logged, the file is set aside as
    // fileName + ".bad", and the payload stays what it was; AfterLoad runs either way.
    void SaveFile(const std::string& fileName);
    // The same inside a batch of files replaced together at its commit: AfterSave runs once the
    // file is written under its temporary name, and the batch's owner commits.
    void SaveFile(const std::string& fileName, engine::AtomicWriteBatch& batch);
    void LoadFile(const std::string& fileName);
    void DeleteFile(const std::string& fileName);

    static std::string FilePath(const std::string& fileName);

    // Base64 text of the payload's stream, and back (only the payloads' own classes are read).
    static std::string SerializeObjectToString(const cSaveData& o);
    static std::unique_ptr<cSaveData> DeserializeObjectFromString(const std::string& str);

    void OnDatabaseUploadGameData(SyncDictionary* dict);
    void OnDatabaseDownloadGameData(const SyncDictionary* dict);
    bool HasDataBeenDownloaded() const { return m_HasDownloadedSaveData; }
    void ReplaceSaveDataWithDownloadedData();
    std::string GetXMLSerialisationString() const { return "Can't get xml serialsation in non editor builds"; }

protected:
    std::unique_ptr<cSaveData> m_SaveData;
    std::unique_ptr<cSaveData> m_DownloadedSaveData;
    bool m_HasDownloadedSaveData = false;
    bool m_bLinked = false;

private:
    std::vector<std::uint8_t> FileBytes() const;
    std::unique_ptr<cSaveData> ReadFileBytes(std::span<const std::uint8_t> bytes) const;
    void Stage(const std::string& fileName, engine::AtomicWriteBatch& batch) const;
    // Logs and throws a failed write.
    static void Check(const std::string& fileName, const engine::WriteResult& written);
    static void SetAside(const std::string& fileName);
};

}  // namespace Varnel::SaveData
