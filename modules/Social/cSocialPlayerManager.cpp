#include "modules/Social/cSocialPlayerManager.h"

#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/Sync/DB/cVNDatabaseController.h"
#include "platform/engine/GameObject.h"

namespace Varnel::VNSocial {

using Kelvane::SocialPlay::eSocialType;
using Kelvane::SocialPlay::SocialPlay;
using Varnel::Sync::cVNDatabaseController;

void cSocialPlayerManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    AbstractSocialPlayManager::Awake();
}

void cSocialPlayerManager::Start() {
    AbstractSocialPlayManager::Start();
    if (Main::SaveDataManager && m_SyncToDatabaseOnGameSave)
        m_OnGameDataSaved = SaveData::cSaveDataManager::OnGameDataSaved.Connect([this] { RequestDatabaseUpload(); });
}

void cSocialPlayerManager::RequestDatabaseUpload() {
    if (cVNDatabaseController::GetInstance()) m_DatabaseUploadRequested = true;
}

void cSocialPlayerManager::Update() {
    if (!m_DatabaseUploadRequested) return;
    cVNDatabaseController* controller = cVNDatabaseController::GetInstance();
    if (!controller || !Me() || !Me()->IsConnectedToSocialService(eSocialType::SOCIAL_FACEBOOK)) {
        m_DatabaseUploadRequested = false;
        return;
    }
    // The upload carries the network identity, so it waits for a login in progress to settle.
    const auto* network = SocialPlay::Service(eSocialType::SOCIAL_FACEBOOK);
    if (network && network->IsBusy()) return;
    controller->RequestDataUpload();
    m_DatabaseUploadRequested = false;
}

}  // namespace Varnel::VNSocial
