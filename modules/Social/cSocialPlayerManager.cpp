/*
 * Keeps the social-player registry in step with the cloud score sync. Saves only raise a flag,
 * which the update loop turns into one upload when the network is idle, so several saves in
 * between cost a single upload. Downloaded data is handled apart from that: associated ids are
 * matched to players, and duplicates are merged and then removed.
 */
#include "modules/Social/cSocialPlayerManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "framework/Crypto/SimplerAES.h"
#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/Sync/DB/cVNDatabaseController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Varnel::VNSocial {

using Kelvane::SocialPlay::eSocialType;
using Kelvane::SocialPlay::SocialPlayer;
using Kelvane::SocialPlay::SocialPlay;
using Varnel::Sync::cVNDatabaseController;

void cSocialPlayerManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    AbstractSocialPlayManager::Awake();
}

void cSocialPlayerManager::Start() {
    AbstractSocialPlayManager::Start();
    // Both conditions are read once, here; switching the option on later does not subscribe.
    if (Main::SaveDataManager && m_SyncToDatabaseOnGameSave)
        m_OnGameDataSaved = SaveData::cSaveDataManager::OnGameDataSaved.Connect([this] { RequestDatabaseUpload(); });
}

void cSocialPlayerManager::RequestDatabaseUpload() {
    if (cVNDatabaseController::GetInstance()) m_DatabaseUploadRequested = true;
}

void cSocialPlayerManager::HasDownloadedDataFromDatabase() {
    std::vector<const SocialPlayer*> removals;
    const std::int32_t count = GetNumberOfSocialPlayers();
    std::vector<SocialPlayer*> players;
    // The pointers are copied first, so the walk does not depend on registry indices while merges
    // run.
    for (std::int32_t i = 0; i < count; ++i) players.push_back(GetPlayerAtIndex(i));
    for (SocialPlayer* player : players) {
        const std::vector<std::string>* ids = player->GetAdditionalIDsForService(eSocialType::SOCIAL_FACEBOOK);
        if (ids == nullptr) continue;
        // A merge edits the identity the ids come from.
        for (std::string id : std::vector<std::string>(*ids)) {
            if (m_EncryptAssociatedIDs) {
                if (!SimplerAESEncryption) {
                    engine::Log::Warning("SocialPlayerManager: an enciphered associated id without a cipher", this);
                    // Gives up on this id only; the player's next id is still tried.
                    continue;
                }
                try {
                    id = SimplerAESEncryption->Decrypt(id);
                } catch (const std::exception&) {
                    engine::Log::Warning("SocialPlayerManager: an associated id that does not decipher", this);
                    continue;
                }
            }
            // An id the player already answers to would point the merge back at the same player.
            if (player->CheckForID(id)) continue;
            bool remove = false;
            MergeSocialPlayer(player, id, remove);
            // Removal waits until the walk is over, because the remaining entries of the copied
            // list must stay valid.
            if (remove) removals.push_back(player);
            // One merge attempt per player and pass, whether or not it asks for removal; further
            // ids wait for another pass.
            break;
        }
    }
    // Players beyond the cap stay registered after this pass.
    if (removals.size() > kMaxRemovalsPerPass) removals.resize(kMaxRemovalsPerPass);
    for (const SocialPlayer* player : removals) RemoveSocialPlayer(player);
}

void cSocialPlayerManager::AlignFriendsScores() {
    for (std::int32_t i = 0; i < GetNumberOfSocialPlayers(); ++i) {
        SocialPlayer* player = GetPlayerAtIndex(i);
        if (player == Me() || !player->IsConnectedToSocialService(eSocialType::SOCIAL_FACEBOOK)) continue;
        // Only weekly tournament boards have a history to move along; the local player's is left
        // alone here.
        for (const auto& board : m_LeaderboardModes)
            if (board.m_IsWeeklyTournament) player->MoveAlongWeeklyScores(board.m_LeaderboardName, 0);
    }
}

void cSocialPlayerManager::Update() {
    if (!m_DatabaseUploadRequested) return;
    cVNDatabaseController* controller = cVNDatabaseController::GetInstance();
    // The request is dropped here, not postponed, so a later save has to raise it again.
    if (!controller || !Me() || !Me()->IsConnectedToSocialService(eSocialType::SOCIAL_FACEBOOK)) {
        m_DatabaseUploadRequested = false;
        return;
    }
    // The upload carries the network identity, so it waits for a login in progress to settle.
    const auto* network = SocialPlay::Service(eSocialType::SOCIAL_FACEBOOK);
    // The flag stays set, so the next frame tries again. A service that is not registered counts
    // as idle.
    if (network && network->IsBusy()) return;
    controller->RequestDataUpload();
    m_DatabaseUploadRequested = false;
}

}  // namespace Varnel::VNSocial
