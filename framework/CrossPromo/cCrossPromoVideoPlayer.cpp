/*
 * Filters the catalogue into a sorted list of games to promote and plays their videos one after
 * another. UpdateCatalog rebuilds the list when the component is enabled, the app comes back, the
 * locations change or a download run succeeds. PlayNextVideo picks an entry and starts its file;
 * OnLoopPointReached counts the finished plays and calls PlayNextVideo again when they are used
 * up. The list and its index are shared by nearly all of this: a rebuild makes the index void, so
 * no game is current until the next PlayNextVideo. The last active location lives in the locations
 * component.
 */
#include "framework/CrossPromo/cCrossPromoVideoPlayer.h"

#include <algorithm>
#include <filesystem>

#include "framework/CrossPromo/CrossPromoDebug.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "framework/Runtime/KelvaneManager.h"
#include "framework/Runtime/PlatformUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/VideoPlayer.h"

using Kelvane::Base::Runtime::KelvaneManager;
using Kelvane::Base::Runtime::PlatformUtils;
using Kelvane::CrossPromo::CrossPromoDebug;
using Kelvane::CrossPromo::cRemoteCrossPromoData;

namespace {
[[maybe_unused]] const bool g_reset = engine::StaticReset::Register([] {
    cCrossPromoVideoPlayer::Instance = engine::Ref<cCrossPromoVideoPlayer>();
    cCrossPromoVideoPlayer::VideoShown.Clear();
    cCrossPromoVideoPlayer::CatalogUpdated.Clear();
    cCrossPromoVideoPlayer::AvailableItemRemoved.Clear();
});

// Whether the catalogue entry is this very game, or a game the device already has.
bool IsThisOrInstalled(const cCrossPromoVideoPlayer::sCatalogItem& item) {
    const std::string& self = KelvaneManager::AppIdentifier();
    if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) {
        if (item.m_iosBundleID == self) {
            CrossPromoDebug::Log("This video is for this game!: " + item.m_Video);
            return true;
        }
        // One scheme that the device answers to is enough. The catalogue reader adds a scheme made
        // from the bundle identifier, so its entries have at least one to ask for.
        for (const std::string& scheme : item.m_URLSchemes)
            if (PlatformUtils::IsAppInstalled(scheme)) {
                CrossPromoDebug::Log("Game already installed : " + item.m_iosBundleID);
                return true;
            }
        return false;
    }
    if (item.m_AndroidBundleID == self) {
        CrossPromoDebug::Log("This video is for this game!: " + item.m_Video);
        return true;
    }
    if (PlatformUtils::IsAppInstalled(item.m_AndroidBundleID)) {
        CrossPromoDebug::Log("Game already installed : " + item.m_AndroidBundleID);
        return true;
    }
    return false;
}

}  // namespace

void cCrossPromoVideoPlayer::Awake() {
    Instance = this;
    m_VideoPlayer = gameObject().GetComponent<engine::VideoPlayer>();
    if (m_VideoPlayer)
        m_LoopPointReached =
            m_VideoPlayer->loopPointReached.Connect([this](engine::VideoPlayer& player) { OnLoopPointReached(player); });
    m_LocationInfo = gameObject().GetComponent<cCrossPromoVideoLocations>();
    // Connected before Init is called below, so that a download run ending from then on is heard.
    m_DownloadsFinished =
        cRemoteCrossPromoData::OnFinishedDownloadingAssets.Connect([this](bool success) { OnFinishedDownloadingAssets(success); });
    if (auto* manager = Kelvane::RemoteData::cRemoteDataManager::Instance.get()) {
        _data = manager->gameObject().GetComponent<cRemoteCrossPromoData>();
        if (_data) _data->Init();
    }
}

void cCrossPromoVideoPlayer::OnEnable() { UpdateCatalog(); }

void cCrossPromoVideoPlayer::OnDestroy() {
    m_LoopPointReached.Reset();
    m_DownloadsFinished.Reset();
    // Another player may have taken the place in its own Awake; only the holder clears it.
    if (Instance == this) Instance.Reset();
}

void cCrossPromoVideoPlayer::OnApplicationPause(bool paused) {
    if (paused) return;
    // Games may have been installed or removed while the app was away, which changes what may be
    // shown.
    UpdateCatalog();
    // Back from the background the decoder may have lost its place; playing again resumes it.
    if (m_bShouldBePlayingVideo && m_VideoPlayer) {
        m_VideoPlayer->Pause();
        m_VideoPlayer->Play();
    }
}

void cCrossPromoVideoPlayer::UpdateCatalog() {
    if (!_data) return;
    // When the catalogue cannot be read, m_CatalogItems keeps its former entries and those are
    // filtered again.
    _data->GetCatalogItems(m_CatalogItems);
    m_AvailableVideos.clear();
    const std::vector<std::string> noTags;
    const std::vector<std::string>& tags = m_LocationInfo ? m_LocationInfo->m_RemoteTags : noTags;
    for (const sCatalogItem& item : m_CatalogItems) {
        if (IsThisOrInstalled(item)) continue;
        // With the tags {"puzzle"}, a game tagged {"puzzle", "kids"} stays and one tagged {"kids"}
        // goes. With no tags at all none_of is true for every game, so the list ends up empty.
        if (std::none_of(tags.begin(), tags.end(), [&](const std::string& tag) { return item.DoesTagExist(tag); }))
            continue;
        m_AvailableVideos.push_back(item);
        CrossPromoDebug::Log("Available video : " + item.m_Video);
    }
    // The old index may now point at another game or past the end, so Current gives null until the
    // next play starts at 0.
    m_bResetOnNextVideo = true;
    // The lowest number comes first, and the stable sort keeps equal ones in catalogue order:
    // priorities 5, 1, 5 become 1, 5, 5 with the two fives as they were.
    std::stable_sort(m_AvailableVideos.begin(), m_AvailableVideos.end(),
                     [](const sCatalogItem& a, const sCatalogItem& b) { return a.m_iPriority < b.m_iPriority; });
    CatalogUpdated.Raise();
}

void cCrossPromoVideoPlayer::PlayNextVideo(std::int32_t loopCount) {
    if (m_AvailableVideos.empty()) return;
    const auto count = static_cast<std::int32_t>(m_AvailableVideos.size());
    // After a rebuild the index goes back to 0, the very first play keeps the index it has, and
    // later plays step on by one.
    if (m_bResetOnNextVideo) {
        m_iCurrentVideoIndex = 0;
        m_bResetOnNextVideo = false;
        m_bFirstVideoPlay = false;
    } else if (m_bFirstVideoPlay) {
        m_bFirstVideoPlay = false;
    } else {
        ++m_iCurrentVideoIndex;
    }
    // Wraps round at the end: with three videos, index 2 steps to 3 and becomes 0.
    if (m_iCurrentVideoIndex < 0 || m_iCurrentVideoIndex >= count) m_iCurrentVideoIndex = 0;
    // m_iLoopsLeft is counted down while the video plays; m_iLoopCount keeps the request, so that
    // the next video gets the same number of plays.
    m_iLoopsLeft = m_iLoopCount = loopCount;
    if (!m_VideoPlayer) return;

    const sCatalogItem& entry = m_AvailableVideos[static_cast<std::size_t>(m_iCurrentVideoIndex)];
    bool embedded = false;
    const std::string path = _data ? _data->GetAssetPath(entry.m_Video, embedded) : std::string();
    // Package files on Android sit inside the archive, where no file test reaches.
    const bool insidePackage =
        path.find("Embedded") != std::string::npos && engine::Application::platform() == engine::RuntimePlatform::Android;
    std::error_code error;
    if (!path.empty() && (insidePackage || std::filesystem::exists(path, error))) {
        m_GameName = entry.m_GameName;
        m_VideoPlayer->isLooping = m_iLoopsLeft != 1;
        m_VideoPlayer->url = path;
        m_VideoPlayer->Play();
        m_bShouldBePlayingVideo = true;
        CrossPromoDebug::Log("Playing Video player at location: " + GetLastActiveLocation());
        VideoShown.Raise(entry.m_Video, GetLastActiveLocation());
        return;
    }
    CrossPromoDebug::Log(path.empty() ? std::string("Asset was null!") : "File: " + path + " doesnt exist!");
    // Each miss takes one entry out, so the repeated calls end with a video that plays or at the
    // empty-list test. Handlers of AvailableItemRemoved must not rebuild the list, or that end may
    // not come. From here on `entry` no longer refers to the missing game.
    m_AvailableVideos.erase(m_AvailableVideos.begin() + m_iCurrentVideoIndex);
    AvailableItemRemoved.Raise();
    PlayNextVideo(loopCount);
}

// With a loopCount of 3, the first end takes the count from 3 to 2, the second from 2 to 1 with
// looping switched off, and the third from 1 to 0, which starts the next video. A count below 1
// returns at once, so the video goes on looping.
void cCrossPromoVideoPlayer::OnLoopPointReached(engine::VideoPlayer& /*videoPlayer*/) {
    if (m_iLoopsLeft <= 0) return;
    const std::int32_t was = m_iLoopsLeft--;
    // The last play must stop at its end, so looping goes off before it starts.
    if (was == 2 && m_VideoPlayer) m_VideoPlayer->isLooping = false;
    if (was == 1 && m_bShouldBePlayingVideo) PlayNextVideo(m_iLoopCount);
}

void cCrossPromoVideoPlayer::StopVideos() {
    m_bShouldBePlayingVideo = false;
    if (m_VideoPlayer) m_VideoPlayer->Stop();
}

void cCrossPromoVideoPlayer::StopVideos(const std::string& location) {
    // A panel that closes late must not stop a video now showing elsewhere: with "shop" last
    // active, a stop for "menu" does nothing.
    if (location != GetLastActiveLocation()) return;
    CrossPromoDebug::Log("Stopping Video player at location: " + location);
    StopVideos();
}

void cCrossPromoVideoPlayer::OnButtonPressed(const ButtonPressAction& action) const {
    const sCatalogItem* current = Current();
    if (!current || !action) return;
    action(current->m_Video, GetLastActiveLocation(), GetStoreURL());
}

bool cCrossPromoVideoPlayer::CanShowAds(const NoAdsOwnedTest& test) const {
    if (m_AvailableVideos.empty()) return false;
    const bool disabledOnNoAds = m_LocationInfo ? m_LocationInfo->m_bDisabledOnNoAds : true;
    // Ownership is asked only when it matters; without a test the removal counts as not owned.
    if (disabledOnNoAds && test && test()) {
        CrossPromoDebug::Log("No ads owned");
        return false;
    }
    return true;
}

std::shared_ptr<const engine::Texture> cCrossPromoVideoPlayer::GetVideoTexture() const {
    return m_VideoPlayer && m_VideoPlayer->isPlaying() ? m_VideoPlayer->texture() : nullptr;
}

std::string cCrossPromoVideoPlayer::GetStoreURL() const {
    const sCatalogItem* current = Current();
    const std::string link = PlatformUtils::GetAppInStoreURL(current ? current->m_AndroidBundleID : std::string());
    CrossPromoDebug::Log("GetStoreURL() - " + link);
    return link;
}

cCrossPromoVideoPlayer::sCatalogItem cCrossPromoVideoPlayer::GetActiveCatalogItem() const {
    const sCatalogItem* current = Current();
    return current ? *current : sCatalogItem{};
}

std::string cCrossPromoVideoPlayer::GetActiveCatalogGameName() const {
    // Empty right after a rebuild, whereas m_GameName keeps the name of the last video started.
    const sCatalogItem* current = Current();
    return current ? current->m_GameName : std::string();
}

std::optional<cCrossPromoVideoLocations::cXProLocationInfo> cCrossPromoVideoPlayer::GetLocationInfo(
    const std::string& location) const {
    if (!m_LocationInfo) return std::nullopt;
    return m_LocationInfo->GetLocationInfo(location);
}

void cCrossPromoVideoPlayer::SetLastActiveLocation(const std::string& location) {
    if (m_LocationInfo) m_LocationInfo->SetLastActiveLocation(location);
}

std::string cCrossPromoVideoPlayer::GetLastActiveLocation() const {
    return m_LocationInfo ? m_LocationInfo->m_LastActiveLocation : std::string();
}

void cCrossPromoVideoPlayer::OnFinishedDownloadingAssets(bool success) {
    if (success) UpdateCatalog();
}

// The pointer reaches into m_AvailableVideos, so it must not be kept across a rebuild or an erase.
const cCrossPromoVideoPlayer::sCatalogItem* cCrossPromoVideoPlayer::Current() const {
    if (m_bResetOnNextVideo || m_iCurrentVideoIndex < 0 ||
        m_iCurrentVideoIndex >= static_cast<std::int32_t>(m_AvailableVideos.size()))
        return nullptr;
    return &m_AvailableVideos[static_cast<std::size_t>(m_iCurrentVideoIndex)];
}
