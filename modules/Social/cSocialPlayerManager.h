// Stand-in: the game's social-player registry, answering the cloud score sync's upload request; with
// no sync in the game, a request marks nothing.
#pragma once

#include "framework/SocialPlay/AbstractSocialPlayManager.h"

namespace Varnel::VNSocial {

class cSocialPlayerManager : public Kelvane::SocialPlay::AbstractSocialPlayManager {
public:
    // Asks the cloud score sync, when there is one, to upload the local player's document.
    void RequestDatabaseUpload();

    bool m_DatabaseUploadRequested = false;
    bool m_SyncToDatabaseOnGameSave = true;
};

}  // namespace Varnel::VNSocial
