/*
 * Sets up one object with the remote-data manager and its data sources side by side, and a second
 * object for the analytics helper. The manager's download roots are worked out first from the
 * launch options, then from the managed build settings.
 */
#include "framework/CrossPromo/cRemoteCrossPromoData.h"
#include "framework/RemoteData/RemoteDataLaunchOptions.h"
#include "framework/RemoteData/cGameAnalyticsHelper.h"
#include "framework/RemoteData/cRemoteAssetData.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "framework/Runtime/KelvaneConfig.h"
#include "framework/Settings/ManagedSettings.h"
#include "game/Scenes/MainSceneParts.h"
#include "modules/AdFramework/cRemoteAdFrameworkData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

using namespace Kelvane::RemoteData;

namespace {

// The build setting that names the download roots of a fresh install.
constexpr const char* kInitialRootsSetting = "remotedata.initialDownloadRoots";

std::vector<std::string> InitialDownloadRoots() {
    // Roots given at launch replace those of the build settings; the two are not merged. The test
    // is for presence, so an empty list given at launch still wins.
    if (const auto& launch = RemoteDataLaunchOptions::DownloadRoots()) return *launch;
    const auto settings =
        Kelvane::Base::Settings::ManagedSettings::Inflate(Kelvane::Base::Runtime::KelvaneConfig::Build().settings);
    const auto found = settings.find(kInitialRootsSetting);
    // A build without the setting gets an empty list and no error.
    return found == settings.end() ? std::vector<std::string>{} : RemoteDataLaunchOptions::ParseRootList(found->second);
}

}  // namespace

void AddRemoteDataObjects(engine::Scene& scene) {
    auto& object = scene.CreateObject("RemoteDataManager");
    auto& manager = object.AddComponent<cRemoteDataManager>();
    manager.m_RemoteGameName = "runningback";
    manager.m_RemotePlatformName = "android";
    manager.m_CrcFileName = "crc.json";
    manager.m_InitialDownloadRoots = InitialDownloadRoots();
    // One hour, in seconds.
    manager.m_NextRunTimeInSeconds = 3600;
    manager.m_ReRunOnAppResume = true;
    manager.m_MinTimeBetweenForceRequests = 60;
    manager.m_AddRandomSeedToAvoidCache = true;
    manager.m_AutomaticallyAddConfigAtRunTime = true;

    // The sources sit on the manager's own object. This one is XML and the asset data below is
    // JSON, so the file type has to be set to match the content served under the CRC name.
    auto& tweakables = object.AddComponent<cRemoteData>();
    tweakables.m_CRCName = "tweakables";
    tweakables.m_FileType = cRemoteData::eFileType::XML;
    tweakables.m_SaveAsFileName = "vndl001.dat";

    auto& assets = object.AddComponent<cRemoteAssetData>();
    assets.m_CRCName = "remote_data";
    assets.m_FileType = cRemoteData::eFileType::JSON;
    // Has to differ from the tweakables' file name, or the two sources would overwrite each
    // other's saved copy.
    assets.m_SaveAsFileName = "vnrd001.dat";

    object.AddComponent<cRemoteAdFrameworkData>();

    object.AddComponent<Kelvane::CrossPromo::cRemoteCrossPromoData>().configurationName = "runningback";

    scene.CreateObject("GameAnalyticsHelper").AddComponent<cGameAnalyticsHelper>();
}
