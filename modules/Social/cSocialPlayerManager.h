// The game's social-player registry: kept across scene loads, and asking the cloud score sync to
// upload the local player's document after a save or a better score, once the social network is
// not busy.
#pragma once

#include <cstddef>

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
    // Friends' documents have arrived: a player whose network identity names another player's own
    // id among its associated ids is the same person, so it is folded into that player.
    void HasDownloadedDataFromDatabase();
    // Brings the weekly histories of the network friends up to the current week.
    void AlignFriendsScores();

    bool m_DatabaseUploadRequested = false;
    bool m_SyncToDatabaseOnGameSave = true;

private:
    // The most players one merge pass removes.
    static constexpr std::size_t kMaxRemovalsPerPass = 10000;

    engine::Subscription m_OnGameDataSaved;
};

}  // namespace Varnel::VNSocial
