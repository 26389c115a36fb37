// The game's social-player registry: kept across scene loads, and asking the cloud score sync to
// upload the local player's document after a save or a better score, once the social network is
// not busy.
#pragma once

#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "platform/engine/Event.h"

namespace Varnel::VNSocial {

class cSocialPlayerManager : public Kelvane::SocialPlay::AbstractSocialPlayManager {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    // Marks an upload as wanted when there is a cloud score sync to ask.
    void RequestDatabaseUpload();

    bool m_DatabaseUploadRequested = false;
    bool m_SyncToDatabaseOnGameSave = true;

private:
    engine::Subscription m_OnGameDataSaved;
};

}  // namespace Varnel::VNSocial
