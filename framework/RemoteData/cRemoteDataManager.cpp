/*
 * Keeps the remote data sets in step with a checksum manifest fetched over HTTPS. Start gathers
 * the sets on the object, lets each load its held copy and begins a run; Update begins later runs
 * when the interval elapses or the state asks for a retry. DownloadCRC reads the manifest, then
 * hands each listed checksum to its set, the config set first because it can replace the download
 * roots. m_State says whether a run may start, and m_CurrentRun tells a routine that it has been
 * superseded. Sets must be on the object before RegisterSources, since later ones are not looked
 * up.
 */
#include "framework/RemoteData/cRemoteDataManager.h"

#include <array>
#include <limits>
#include <set>

#include "framework/ExecutionOrder.h"
#include "framework/Helpers/RandomNumberGenerator.h"
#include "framework/RemoteData/IAdditionalRemoteDataSourceProvider.h"
#include "framework/RemoteData/RemoteDataLaunchOptions.h"
#include "framework/RemoteData/cRemoteAssetData.h"
#include "framework/Runtime/KelvaneManager.h"
#include "framework/Runtime/OnlineTimeManagement.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"

namespace Kelvane::RemoteData {

using engine::Log;
using engine::PlayerPrefs;
using json = nlohmann::ordered_json;

namespace {

// The variable is never read; its initialiser is there for the registration it performs.
[[maybe_unused]] const bool registered = engine::StaticReset::Register([] { cRemoteDataManager::ResetStatics(); });

// A null source counts as finished, so a wait cannot hang on a set that no longer exists.
engine::Until NotDownloading(engine::Ref<cRemoteData> source) {
    return engine::Until{[source] { return !source || !source->IsDownloading(); }};
}

// Texts of a JSON array, or nullopt when it is not an array of texts.
std::optional<std::vector<std::string>> Texts(const json& value) {
    // An empty array gives an empty list, which callers tell apart from nullopt; a single item
    // that is not a text rejects the whole array.
    if (!value.is_array()) return std::nullopt;
    std::vector<std::string> texts;
    for (const json& item : value) {
        if (!item.is_string()) return std::nullopt;
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

// The first text that is not a download root (as --cdn is checked), or nullptr when all are.
const std::string* FirstBadRoot(const std::vector<std::string>& roots) {
    // The pointer refers into `roots`, so it is valid only while that vector lives unchanged. An
    // empty list yields nullptr.
    for (const std::string& root : roots)
        if (!RemoteDataLaunchOptions::IsDownloadRoot(root)) return &root;
    return nullptr;
}

}  // namespace

// The cache-busting numbers come from a generator of their own: drawing them from the gameplay
// generator would make a run's randomness depend on network timing.
struct cRemoteDataManager::CacheBuster {
    Kelvane::Base::Helpers::RandomNumberGenerator generator{Seed()};
    static std::uint32_t Seed() {
        // Four bytes from the secure source form the seed, lowest byte first: 01 02 03 04 gives
        // 0x04030201. Each byte is widened before its shift, because a plain byte would be
        // promoted to a signed int and shifted into its sign bit.
        std::array<std::uint8_t, 4> bytes{};
        crypto::SecureRandom::Fill(bytes.data(), bytes.size());
        return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
               (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    }
};

void cRemoteDataManager::ResetStatics() {
    Instance.Reset();
    AssetData.Reset();
    CRCDownloadRequested.Clear();
    RemoteDataProcessed.Clear();
    VersionUpdateIndicated.Clear();
}

engine::Subscription cRemoteDataManager::RegisterComponent(RemoteDataProcessedHandler dataProcessedHandler,
                                                           const std::string& crcName) {
    // Connecting comes first, then a set that already processed its data is replayed to this
    // handler alone, so late subscribers miss nothing. The handler can therefore run before the
    // caller holds the subscription.
    engine::Subscription subscription = RemoteDataProcessed.Connect(dataProcessedHandler);
    if (auto* manager = Instance.get())
        if (cRemoteData* source = manager->GetRemoteDataSetWithName(crcName); source && source->m_HaveProcessedData)
            dataProcessedHandler(*source, crcName);
    return subscription;
}

int cRemoteDataManager::ExecutionOrder() const { return ::ExecutionOrder::RemoteDataManager; }

void cRemoteDataManager::Awake() {
    // Without a game folder no path can be built, so the object is given up before Instance is
    // set.
    if (m_RemoteGameName.empty()) {
        engine::Destroy(gameObject());
        return;
    }
    // The providers are collected before any is called, because their callbacks add components to
    // the very list being walked here.
    std::vector<IAdditionalRemoteDataSourceProvider*> providers;
    for (const auto& component : gameObject().components())
        if (auto* provider = dynamic_cast<IAdditionalRemoteDataSourceProvider*>(component.get()))
            providers.push_back(provider);
    for (auto* provider : providers)
        provider->AddRemoteDataSources([this](const AdditionalSource& source) { AddRemoteDataComponent(source); });
    Instance = this;
    LoadDownloadRoots();
}

// The stored list is taken whole or not at all; when it is missing, unreadable, refused or empty,
// the initial roots apply.
void cRemoteDataManager::LoadDownloadRoots() {
    m_DownloadRoots.clear();
    if (PlayerPrefs::HasKey(m_PrefKey_CRC)) {
        const std::string stored = PlayerPrefs::GetString(m_PrefKey_CRC);
        // With exceptions off, unreadable text parses to a discarded value, which is not an array,
        // so Texts turns it into nullopt and the warning below covers both cases.
        if (auto roots = Texts(json::parse(stored, nullptr, /*allow_exceptions=*/false))) {
            // A list an older build stored unchecked would keep every later run off the network.
            if (const std::string* bad = FirstBadRoot(*roots)) {
                Log::Warning(std::string("cRemoteDataManager: the stored download roots \"") + m_PrefKey_CRC +
                                 "\" hold " + json(*bad).dump() +
                                 ", which is not a download root; the list is dropped: " + stored,
                             this);
                PlayerPrefs::DeleteKey(m_PrefKey_CRC);
            } else {
                m_DownloadRoots = std::move(*roots);
            }
        } else
            Log::Warning(std::string("cRemoteDataManager: the stored download roots \"") + m_PrefKey_CRC +
                             "\" are not a JSON array of texts and are ignored: " + stored,
                         this);
    }
    if (m_DownloadRoots.empty()) m_DownloadRoots = m_InitialDownloadRoots;
}

void cRemoteDataManager::Start() {
    // A manager without a game folder removed its object when it was created.
    if (gameObject().destroyRequested()) return;
    // The config set is added before RegisterSources so that it is gathered with the others, and
    // its handler is connected before the Init calls so that an event raised while loading already
    // reaches it.
    if (m_AutomaticallyAddConfigAtRunTime) {
        AddRemoteDataComponent({m_ConfigCRCName, cRemoteData::eFileType::JSON, "vnconf01.dat"});
        m_ConfigHandler = RemoteDataProcessed.Connect(
            [this](cRemoteData& data, const std::string& name) { ProcessConfigJson(data, name); });
    }
    // Zero stands for "no limit" in ProcessKMinVMin, so a first launch starts with no version
    // gate.
    for (const char* key : {m_config_v_key, m_config_vmin_key, m_config_kmin_key})
        if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 0);
    RegisterSources();
    for (auto& [name, source] : m_RemoteDataSources) {
        if (!source) continue;
        // An exception from one set is logged and the remaining sets still load.
        try {
            source->Init();
        } catch (const std::exception& e) {
            Log::Exception(e, source.get());
        }
    }
    // A fresh allowance of attempts, and -1 to mark that no forced download has happened yet. The
    // first request comes after the Init calls, so roots changed during loading are already in
    // use.
    m_CRCAttempts = 0;
    m_LastForceTime = -1;
    StartCRCDownload();
}

void cRemoteDataManager::RegisterSources() {
    m_RemoteDataSources.clear();
    std::set<std::string> saveNames;
    for (cRemoteData* source : gameObject().GetComponents<cRemoteData>()) {
        // Components already marked for destruction may still be on the object and must not claim
        // a name.
        if (source->destroyRequested()) continue;
        const std::string& name = source->m_CRCName;
        if (name.empty()) {
            Log::Error("Remote Data Name can not be empty", source);
            continue;
        }
        // The lookup searches the list being built, so the first set with a name wins and later
        // ones stay unregistered.
        if (GetRemoteDataSetWithName(name)) {
            Log::Error("Remote Data Names must be unique. At least two occurrences of " + name + " have been found",
                       source);
            continue;
        }
        // Two sets with one save name would overwrite each other's cached copy. The name is
        // claimed only after the checks above, so a set refused there does not block its file
        // name.
        if (!saveNames.insert(source->m_SaveAsFileName).second) {
            Log::Error("Remote Data Save Names must be unique. At least two occurrences of " +
                           source->m_SaveAsFileName + " have been found",
                       source);
            continue;
        }
        m_RemoteDataSources.emplace_back(name, source);
        // The first asset set registered fills AssetData; one already there is kept.
        if (!AssetData)
            if (auto* assets = dynamic_cast<cRemoteAssetData*>(source)) AssetData = assets;
    }
}

void cRemoteDataManager::Update() {
    // An interval of zero or less turns timed runs off. The timer goes on counting during a run,
    // but a new one starts only from the two resting states, so runs do not overlap.
    if (m_NextRunTimeInSeconds > 0) {
        m_Timer += engine::Time::deltaTime();
        if (m_Timer >= static_cast<float>(m_NextRunTimeInSeconds) &&
            (m_State == eState::STATE_NONE || m_State == eState::STATE_DOWNLOADED_CRC)) {
            m_CRCAttempts = 0;
            StartCRCDownload();
            m_Timer = 0;
        }
    }
    // Retries and restarts for new roots are started here, outside the routine or event that asked
    // for them, as starting a run stops the current routine. The attempt count is not reset, so
    // they stay within kMaxCRCAttempts.
    if (m_State == eState::STATE_DOWNLOAD_CRC_REQUEST) StartCRCDownload();
}

void cRemoteDataManager::OnApplicationPause(bool paused) {
    // Only the return to the foreground matters: the stored version limits are checked again, and
    // a new run is asked for if so configured.
    if (paused) return;
    ProcessKMinVMin();
    if (m_ReRunOnAppResume) ForceDownload();
}

void cRemoteDataManager::OnDestroy() { StopCRCRoutine(); }

// Null means either that the name is not registered or that its source is gone; callers treat both
// alike.
cRemoteData* cRemoteDataManager::GetRemoteDataSetWithName(const std::string& crcName) const {
    for (const auto& [name, source] : m_RemoteDataSources)
        if (name == crcName) return source.get();
    return nullptr;
}

std::string cRemoteDataManager::GetDownloadRoot() const {
    // An empty root makes the path builders return empty text as well, and DownloadCRC ends its
    // run on that.
    if (m_CurrentDownloadRoot < 0 || m_CurrentDownloadRoot >= static_cast<int>(m_DownloadRoots.size())) return "";
    return m_DownloadRoots[static_cast<std::size_t>(m_CurrentDownloadRoot)];
}

std::string cRemoteDataManager::GetComponentPath() const {
    const std::string root = GetDownloadRoot();
    if (root.empty()) return "";
    // The trailing slash is relied on by GetCRCPath, which appends the file name directly.
    return "https://" + root + "/" + m_RemoteGameName + "/" + m_RemotePlatformName + "/";
}

std::string cRemoteDataManager::GetCRCPath() const {
    const std::string folder = GetComponentPath();
    return folder.empty() ? "" : folder + m_CrcFileName;
}

std::string cRemoteDataManager::GetExternalPath() const {
    const std::string root = GetDownloadRoot();
    return root.empty() ? "" : "https://" + root + "/" + m_RemoteGameName + "/external/";
}

std::string cRemoteDataManager::GetTopLevelPath() const {
    const std::string root = GetDownloadRoot();
    return root.empty() ? "" : "https://" + root + "/";
}

std::string cRemoteDataManager::CacheBustingQuery() {
    if (!m_AddRandomSeedToAvoidCache) return "";
    if (!m_CacheBuster) m_CacheBuster = std::make_shared<CacheBuster>();
    constexpr std::uint32_t kLowest = 10000000, kPastHighest = 999999999;
    // The remainder lies between 0 and 989999998, so the number runs from 10000000 to 999999998: a
    // draw of 5 gives 10000005, and a draw of 989999999 wraps to 10000000.
    return "?rnd=" + std::to_string(kLowest + m_CacheBuster->generator.Random() % (kPastHighest - kLowest));
}

// Nothing is requested here: the timer is set to the full interval, so the next Update that finds
// a resting state starts the run. With a minimum of 60 seconds and a forced download at 100, a
// call at 160 is ignored and one at 161 accepted; ignored calls do not move the time.
void cRemoteDataManager::ForceDownload() {
    const float now = engine::Time::time();
    if (m_LastForceTime != -1 && now - m_LastForceTime <= m_MinTimeBetweenForceRequests) return;
    m_LastForceTime = now;
    m_Timer = static_cast<float>(m_NextRunTimeInSeconds);
}

void cRemoteDataManager::SetConfigParameter_V(int value) { PlayerPrefs::SetInt(m_config_v_key, value); }
void cRemoteDataManager::SetConfigParameter_VMin(int value) { PlayerPrefs::SetInt(m_config_vmin_key, value); }
void cRemoteDataManager::SetConfigParameter_KMin(int value) { PlayerPrefs::SetInt(m_config_kmin_key, value); }

void cRemoteDataManager::NotifyRemoteDataProcessed(cRemoteData& remoteData, const std::string& crcName) {
    if (!RemoteDataProcessed.Empty()) RemoteDataProcessed.Raise(remoteData, crcName);
}

// Compares the build with the stored limits, where zero disables a limit. With build 90, a kmin of
// 100 raises true on each call and ends there; with kmin 80 and v 95 it raises false, once unless
// m_ShowVMinMessageWhenResuming is set.
void cRemoteDataManager::ProcessKMinVMin() {
    const int build = Kelvane::Base::Runtime::KelvaneManager::P4Version();
    if (build == 0) return;
    const int v = PlayerPrefs::GetInt(m_config_v_key, 0);
    const int kmin = PlayerPrefs::GetInt(m_config_kmin_key, 0);
    if (kmin != 0 && build < kmin) {
        VersionUpdateIndicated.Raise(true);
        return;
    }
    // The message counts as shown only when somebody listens, so it is not used up before a
    // handler is connected.
    if (v != 0 && build < v && (m_ShowVMinMessageWhenResuming || !m_HasShownVMinMessage) &&
        !VersionUpdateIndicated.Empty()) {
        m_HasShownVMinMessage = true;
        VersionUpdateIndicated.Raise(false);
    }
}

void cRemoteDataManager::ProcessConfigJson(cRemoteData& remoteData, const std::string& crcName) {
    // The handler is connected to the event of all sets, so others are filtered out by name.
    if (crcName != m_ConfigCRCName) return;
    const auto document = remoteData.ParseJsonString();
    if (!document) {
        // Empty text means that no config is held, which is not an error.
        if (!remoteData.GetJsonString().empty())
            Log::Error(
                "cRemoteDataManager: the config set is not a JSON object within the nesting limit and is ignored",
                this);
        return;
    }
    // "misc" is read from inside "config" when that member exists, otherwise from the top level.
    const json* current = &*document;
    if (document->contains("config")) {
        const json& inner = (*document)["config"];
        if (!inner.is_object()) {
            Log::Error("cRemoteDataManager: \"config\" of the config set is not an object", this);
            return;
        }
        current = &inner;
        // A config that names no roots, or an empty "cdn" list, goes back to the initial roots
        // rather than keeping the current ones. "cdn" takes precedence over "urls".
        std::vector<std::string> roots = m_InitialDownloadRoots;
        if (inner.contains("cdn")) {
            const auto cdn = Texts(inner["cdn"]);
            if (!cdn) {
                Log::Error("cRemoteDataManager: \"cdn\" of the config set is not an array of texts", this);
                return;
            }
            if (!cdn->empty()) roots = *cdn;
        } else if (inner.contains("urls")) {
            const json& urls = inner["urls"];
            if (!urls.is_object() || (urls.contains("root") && !urls["root"].is_string())) {
                Log::Error("cRemoteDataManager: \"urls\" of the config set is not an object with a text \"root\"",
                           this);
                return;
            }
            if (urls.contains("root")) roots = {urls["root"].get<std::string>()};
        }
        if (const std::string* bad = FirstBadRoot(roots)) {
            Log::Error("cRemoteDataManager: the config set's download roots are refused, " + json(*bad).dump() +
                           " is not a download root; the roots in use stay",
                       this);
        } else if (SetDownloadRoot(roots)) {
            // Stopping raises the run number, so the DownloadCRC that led here sees itself
            // replaced; the state then makes Update fetch the manifest again from the new roots.
            StopCRCRoutine();
            m_State = eState::STATE_DOWNLOAD_CRC_REQUEST;
        }
    }
    if (current->contains("misc") && (*current)["misc"].is_object()) ParseConfigJson((*current)["misc"]);
}

void cRemoteDataManager::ParseConfigJson(const json& misc) {
    StoreMisc(misc);
    ProcessKMinVMin();
}

// Returns true when at least one value was stored. A refused value is logged and leaves its stored
// number as it was, without holding up the others.
bool cRemoteDataManager::StoreMisc(const json& misc) {
    bool any = false;
    const std::pair<const char*, const char*> keys[] = {
        {"v", m_config_v_key}, {"vmin", m_config_vmin_key}, {"kmin", m_config_kmin_key}};
    for (const auto& [member, key] : keys) {
        if (!misc.contains(member)) continue;
        const json& value = misc[member];
        // The type test must come first, as reading a text or an object as a number throws. 12.0
        // is refused as a floating-point number, and 2147483648 as one past the 32-bit maximum.
        if (!value.is_number_integer() || value.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            Log::Error(std::string("cRemoteDataManager: \"") + member + "\" is not a 32-bit integer: " + value.dump(),
                       this);
            continue;
        }
        PlayerPrefs::SetInt(key, static_cast<int>(value.get<std::int64_t>()));
        any = true;
    }
    return any;
}

// True only when the stored list changed, which is what makes the caller restart the run. The same
// config arriving again after that restart returns false, so it does not loop.
bool cRemoteDataManager::SetDownloadRoot(const std::vector<std::string>& roots) {
    if (roots.empty()) return false;
    m_DownloadRoots = roots;
    // The position is kept while it still fits the new list; otherwise the first root is next.
    if (m_CurrentDownloadRoot >= static_cast<int>(m_DownloadRoots.size())) m_CurrentDownloadRoot = 0;
    const std::string text = json(roots).dump();
    if (PlayerPrefs::HasKey(m_PrefKey_CRC) && PlayerPrefs::GetString(m_PrefKey_CRC) == text) return false;
    PlayerPrefs::SetString(m_PrefKey_CRC, text);
    PlayerPrefs::Save();
    return true;
}

cRemoteData& cRemoteDataManager::AddRemoteDataComponent(const AdditionalSource& source) {
    // The set is only added and filled in here; RegisterSources checks its names later, so this
    // has to happen before that call.
    auto& data = gameObject().AddComponent<cRemoteData>();
    data.m_CRCName = source.CRCName;
    data.m_FileType = source.FileType;
    data.m_SaveAsFileName = source.SaveAsFileName;
    return data;
}

void cRemoteDataManager::StartCRCDownload() {
    // Ends the previous run first, so that at most one manifest request is current.
    StopCRCRoutine();
    if (m_CRCAttempts >= kMaxCRCAttempts) {
        // The run has made all its requests: it ends here, so that the interval can start afresh.
        m_State = eState::STATE_NONE;
        ProcessKMinVMin();
        return;
    }
    // Set before the routine starts, so that it cannot overwrite a state the routine sets itself.
    m_State = eState::STATE_DOWNLOAD_CRC_REQUESTED;
    m_CurrentRoutine = StartRoutine(DownloadCRC(m_CurrentRun));
    if (!CRCDownloadRequested.Empty()) CRCDownloadRequested.Raise();
}

void cRemoteDataManager::StopCRCRoutine() {
    // The number goes up even when no routine is held, so a run still executing further up the
    // call stack notices at its next check.
    ++m_CurrentRun;
    if (m_CurrentRoutine != 0) StopRoutine(m_CurrentRoutine);
    m_CurrentRoutine = 0;
    if (m_CRCRequest) m_CRCRequest->Abort();
    m_CRCRequest.reset();
}

// The failure count rises only when the list wraps. With three roots, failures at positions 0 and
// 1 move on to 1 and 2, and a failure at 2 returns to 0 and adds one.
void cRemoteDataManager::NextDownloadRoot() {
    ++m_CurrentDownloadRoot;
    if (m_CurrentDownloadRoot >= static_cast<int>(m_DownloadRoots.size())) {
        m_CurrentDownloadRoot = 0;
        ++m_FailureCount;
    }
}

void cRemoteDataManager::FailCRCRequest(bool runGatesOnGivingUp) {
    // The count is tested before NextDownloadRoot can raise it, so the failure that wraps the list
    // still gets a retry. With two roots, failures at 0, 1 and 0 again make three requests before
    // giving up, if the attempt limit allows them.
    if (m_FailureCount == 0) {
        m_State = eState::STATE_DOWNLOAD_CRC_REQUEST;
    } else {
        m_State = eState::STATE_NONE;
        if (runGatesOnGivingUp) ProcessKMinVMin();
    }
    NextDownloadRoot();
    // The members are cleared directly because this runs inside the routine itself, which returns
    // right afterwards.
    m_CRCRequest.reset();
    m_CurrentRoutine = 0;
}

void cRemoteDataManager::UpdateOnlineTime(const engine::WebRequest& request) {
    auto* keeper = Kelvane::Base::Runtime::OnlineTimeManagement::Instance.get();
    if (!keeper) return;
    const auto date = request.GetResponseHeader("Date");
    if (!date) return;
    // A date that cannot be read is only logged, so it does not cost the run its manifest.
    try {
        keeper->UpdateOnlineTimestamp(*date);
    } catch (const std::exception& e) {
        Log::Warning(std::string("cRemoteDataManager: the server's date \"") + *date +
                     "\" was not understood: " + e.what());
    }
}

const std::string* cRemoteDataManager::Manifest::ChecksumOf(const std::string& name) const {
    // The pointer refers into this manifest and must not outlive it; null means the set is not
    // listed.
    for (const auto& [listed, checksum] : checksums)
        if (listed == name) return &checksum;
    return nullptr;
}

// Only text that is not a JSON object fails. A missing or unsuitable "crcs" gives an empty list, a
// valid manifest that updates nothing.
std::optional<cRemoteDataManager::Manifest> cRemoteDataManager::ReadManifest(const std::string& text) {
    const auto document = cRemoteData::ParseBoundedJson(text);
    if (!document || !document->is_object()) return std::nullopt;
    Manifest manifest;
    // Document order is preserved, and it is the order in which DownloadCRC works through the
    // sets.
    if (const auto crcs = document->find("crcs"); crcs != document->end() && crcs->is_object())
        for (const auto& [name, value] : crcs->items()) manifest.checksums.emplace_back(name, cRemoteData::ChecksumText(value));
    if (const auto misc = document->find("misc"); misc != document->end() && misc->is_object()) manifest.misc = *misc;
    return manifest;
}

engine::Routine cRemoteDataManager::DownloadCRC(std::uint64_t run) {
    // Counted before anything can fail, so each started run uses up an attempt.
    ++m_CRCAttempts;
    std::string url = GetCRCPath();
    if (url.empty()) {
        m_State = eState::STATE_NONE;
        m_CurrentRoutine = 0;
        co_return;
    }
    url += CacheBustingQuery();
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(m_RequestTimeoutSeconds);
    request->SetMaxBytes(m_MaxManifestBytes);
    // The member lets StopCRCRoutine abort the request, while the local pointer keeps it alive
    // here if the member is reset.
    m_CRCRequest = request;
    co_await request->Send();
    // The interval is measured from the answer, not from the request, whether it succeeded or not.
    m_Timer = 0;
    if (request->result() != engine::WebRequest::Result::Success) {
        Log::Warning("cRemoteDataManager: the manifest " + url + " failed: " + request->error(), this);
        FailCRCRequest(true);
        co_return;
    }
    // The header is useful whatever the body holds, so it is read before the manifest is judged.
    UpdateOnlineTime(*request);
    const std::optional<Manifest> manifest = ReadManifest(request->text());
    if (!manifest) {
        Log::Warning("cRemoteDataManager: the manifest " + url + " is not a JSON object", this);
        FailCRCRequest(false);
        co_return;
    }
    // The sets' downloads below belong to this run; a run that was replaced (new roots from
    // "config", a later start) stops at its next step.
    const auto replaced = [this, run] { return run != m_CurrentRun; };
    bool configDownloaded = false;
    if (const std::string* checksum = manifest->ChecksumOf(m_ConfigCRCName))
        if (engine::Ref<cRemoteData> config = GetRemoteDataSetWithName(m_ConfigCRCName)) {
            if (config->RequestDownload(*checksum)) {
                configDownloaded = true;
                // RequestDownload can raise events before it returns, and a config handler may
                // replace the run within them. A replaced run leaves m_State and the routine
                // members alone, as they then belong to its successor.
                if (replaced()) co_return;
                co_await NotDownloading(config);
                co_await engine::NextFrame{};
            }
            if (replaced()) co_return;
        }
    for (const auto& [name, checksum] : manifest->checksums) {
        if (name == m_ConfigCRCName && configDownloaded) continue;
        engine::Ref<cRemoteData> source = GetRemoteDataSetWithName(name);
        if (!source) continue;
        // Sets are downloaded one at a time; an unchanged one returns false and the loop moves on
        // without waiting. The run is checked again after each wait, since handlers have run in
        // the meantime.
        const bool downloading = source->RequestDownload(checksum);
        if (replaced()) co_return;
        if (downloading) co_await NotDownloading(source);
        if (replaced()) co_return;
    }
    // The manifest's own "misc" counts only when no config set is added automatically; otherwise
    // ProcessConfigJson supplies these values.
    if (!m_AutomaticallyAddConfigAtRunTime && manifest->misc)
        if (StoreMisc(*manifest->misc)) ProcessKMinVMin();
    // The run counts as requested until its sets are in, so that neither the interval nor a
    // resume starts another over it.
    m_State = eState::STATE_DOWNLOADED_CRC;
    // A completed run clears the failures, and the next one starts at the first root again, even
    // if this one succeeded on a later root.
    m_FailureCount = 0;
    m_CurrentDownloadRoot = 0;
    m_CRCRequest.reset();
    m_CurrentRoutine = 0;
}

}  // namespace Kelvane::RemoteData
