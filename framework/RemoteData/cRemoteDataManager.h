// Keeps the game's remote data sets current: has every data source on its object load its cached or
// embedded copy, downloads the checksum manifest from the content network (trying the download
// roots in turn), asks each listed source whose checksum changed to download, one at a time, and
// raises RemoteDataProcessed per source. It also keeps the version gates, runs again on an interval
// and on resume, and takes new download roots from the "config" set. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/RemoteData/cRemoteData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class WebRequest;
}

namespace Kelvane::RemoteData {

class cRemoteAssetData;

class cRemoteDataManager : public engine::Component {
public:
    enum class eState {
        STATE_NONE = 0,
        STATE_DOWNLOAD_CRC_REQUEST = 1,
        STATE_DOWNLOAD_CRC_REQUESTED = 2,
        STATE_DOWNLOADED_CRC = 3
    };

    // A data set that a provider adds: its name in the manifest, how it is held, its cache file.
    struct AdditionalSource {
        std::string CRCName;
        cRemoteData::eFileType FileType = cRemoteData::eFileType::JSON;
        std::string SaveAsFileName;
    };
    using SourceAdditionDelegate = std::function<void(const AdditionalSource& source)>;

    using CRCDownloadRequestedHandler = std::function<void()>;
    using RemoteDataProcessedHandler = std::function<void(cRemoteData& remoteData, const std::string& crcName)>;
    using VersionUpdatePresenter = std::function<void(bool forceUpdate)>;

    static inline engine::Ref<cRemoteDataManager> Instance;
    // The first registered asset source, or null.
    static inline engine::Ref<cRemoteAssetData> AssetData;
    // Raised each time a manifest download starts.
    static inline engine::Event<> CRCDownloadRequested;
    // Raised when a source has been dealt with (downloaded, unchanged or failed).
    static inline engine::Event<cRemoteData&, const std::string&> RemoteDataProcessed;
    // Raised by the version gates: true asks for the forced update, false suggests one.
    static inline engine::Event<bool> VersionUpdateIndicated;

    static constexpr const char* m_PrefKey_CRC = "main_cdns";
    static constexpr int m_FailureMaxLimit = 1;
    static constexpr const char* m_ConfigCRCName = "config";
    static constexpr const char* m_config_v_key = "crc_config_v_key";
    static constexpr const char* m_config_vmin_key = "crc_config_vmin_key";
    static constexpr const char* m_config_kmin_key = "crc_config_kmin_key";
    // Manifest requests one run may make.
    static constexpr int kMaxCRCAttempts = 11;

    // Subscribes the handler to every later RemoteDataProcessed and, when the set `crcName` has
    // already been processed, calls it at once, before returning. The handler stays for as long as
    // the subscription.
    static engine::Subscription RegisterComponent(RemoteDataProcessedHandler dataProcessedHandler,
                                                  const std::string& crcName);

    int ExecutionOrder() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // The registered source of that name, or null.
    cRemoteData* GetRemoteDataSetWithName(const std::string& crcName) const;
    // The root in use, or empty when there are none.
    std::string GetDownloadRoot() const;
    // "https://" + root + "/" + game + "/" + platform + "/"; empty without a root.
    std::string GetComponentPath() const;
    std::string GetCRCPath() const;
    std::string GetExternalPath() const;
    std::string GetTopLevelPath() const;
    // "?rnd=" + a fresh number when cache-busting is on, else empty.
    std::string CacheBustingQuery();

    // Asks for a run as soon as no manifest download is in progress, at most once per
    // m_MinTimeBetweenForceRequests seconds.
    void ForceDownload();
    void SetConfigParameter_V(int value);
    void SetConfigParameter_VMin(int value);
    void SetConfigParameter_KMin(int value);
    // Called by the sources.
    void NotifyRemoteDataProcessed(cRemoteData& remoteData, const std::string& crcName);
    // The version gates.
    void ProcessKMinVMin();
    // The "config" set's handler: new download roots and version gates.
    void ProcessConfigJson(cRemoteData& remoteData, const std::string& crcName);
    // Replaces the roots; true when the stored "main_cdns" text changed.
    bool SetDownloadRoot(const std::vector<std::string>& roots);
    // Adds a new source component with the given name, type and cache file to this object.
    cRemoteData& AddRemoteDataComponent(const AdditionalSource& source);
    void StartCRCDownload();

    // A request, manifest or data set, that gets no answer in this many seconds has failed.
    int RequestTimeoutSeconds() const { return m_RequestTimeoutSeconds; }
    // Hands the "Date" header of a successful response to the server-time keeper, when there is one.
    static void UpdateOnlineTime(const engine::WebRequest& request);

    // What a downloaded manifest asks for: each listed set's checksum text, in the manifest's
    // order, and its "misc" object when it has one.
    struct Manifest {
        std::vector<std::pair<std::string, std::string>> checksums;
        std::optional<nlohmann::ordered_json> misc;
        const std::string* ChecksumOf(const std::string& name) const;
    };
    // Nullopt when the text is not a JSON object within the nesting limit; a "crcs" or "misc"
    // member of another type counts as absent.
    static std::optional<Manifest> ReadManifest(const std::string& text);

    eState State() const { return m_State; }
    int FailureCount() const { return m_FailureCount; }
    int CRCAttempts() const { return m_CRCAttempts; }
    const std::vector<std::string>& DownloadRoots() const { return m_DownloadRoots; }
    int CurrentDownloadRoot() const { return m_CurrentDownloadRoot; }
    bool HasShownVMinMessage() const { return m_HasShownVMinMessage; }

    // Editor-set values.
    std::string m_RemoteGameName;
    std::vector<std::string> m_InitialDownloadRoots;
    std::string m_RemotePlatformName;
    std::string m_CrcFileName;
    int m_NextRunTimeInSeconds = 0;
    bool m_ReRunOnAppResume = false;
    float m_MinTimeBetweenForceRequests = 0;
    bool m_ShowVMinMessageWhenResuming = false;
    bool m_AddRandomSeedToAvoidCache = false;
    bool m_AutomaticallyAddConfigAtRunTime = false;
    bool m_SimulateApplicationInBackgroundInEditor = false;
    int m_RequestTimeoutSeconds = 30;
    // The manifest lists a checksum per set: a few kilobytes.
    std::int64_t m_MaxManifestBytes = 256 * 1024;

    // Back to the state of a fresh process (tests).
    static void ResetStatics();

private:
    engine::Routine DownloadCRC(std::uint64_t run);
    void RegisterSources();
    void LoadDownloadRoots();
    void StopCRCRoutine();
    // Moves to the next root; past the last, back to root 0 with one more failed pass.
    void NextDownloadRoot();
    void FailCRCRequest(bool runGatesOnGivingUp);
    void ParseConfigJson(const nlohmann::ordered_json& misc);
    bool StoreMisc(const nlohmann::ordered_json& misc);

    std::vector<std::pair<std::string, engine::Ref<cRemoteData>>> m_RemoteDataSources;
    eState m_State = eState::STATE_NONE;
    int m_FailureCount = 0;
    std::vector<std::string> m_DownloadRoots;
    int m_CurrentDownloadRoot = 0;
    float m_Timer = 0;
    bool m_HasShownVMinMessage = false;
    engine::RoutineId m_CurrentRoutine = 0;
    // Which manifest routine is current: a routine whose run was replaced stops at its next step.
    std::uint64_t m_CurrentRun = 0;
    std::shared_ptr<engine::WebRequest> m_CRCRequest;
    int m_CRCAttempts = 0;
    float m_LastForceTime = -1;
    engine::Subscription m_ConfigHandler;
    struct CacheBuster;
    std::shared_ptr<CacheBuster> m_CacheBuster;
};

}  // namespace Kelvane::RemoteData
