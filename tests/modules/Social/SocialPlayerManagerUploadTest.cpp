// The game registry's upload requests: marked only with a cloud score sync, dropped without a
// network identity, and held while the network is busy.
#include <gtest/gtest.h>

#include "framework/SocialPlay/IService.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Social/cSocialPlayerManager.h"
#include "modules/Sync/DB/cVNDatabaseController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/framework/SocialPlay/QuietService.h"

namespace {

using namespace Kelvane::SocialPlay;
using SyncState = Varnel::Sync::cVNDatabaseController::eState;

// The tests drive the registry frame by frame and read two things: its own request flag, and the
// state of the sync controller, where a delivered request shows.
struct UploadTest : ::testing::Test {
    engine::World world;
    testing_support::QuietService network{"Facebook"};
    Varnel::VNSocial::cSocialPlayerManager* registry = nullptr;
    Varnel::Sync::cVNDatabaseController* controller = nullptr;

    // The network is installed before the components are created, and the login flag is set before
    // the creation group closes. Without `withSync` the `controller` pointer stays null.
    void Wake(bool withSync) {
        SocialPlay::SetService(eSocialType::SOCIAL_FACEBOOK, &network);
        world.BeginCreationGroup();
        registry = &engine::GameObject::Create("SocialPlayerManager").AddComponent<Varnel::VNSocial::cSocialPlayerManager>();
        if (withSync) {
            controller = &engine::GameObject::Create("DB").AddComponent<Varnel::Sync::cVNDatabaseController>();
            // Logged in to the sync, so an upload asked for shows as the pending upload.
            controller->m_IsLoggedIn = true;
        }
        world.EndCreationGroup();
    }
    void Frame() { world.Step(1.f / 60); }
    // Dereferences `controller` unchecked, so it may be called only after Wake(true).
    bool UploadPending() const { return controller->State() == SyncState::STATE_UPLOAD_MY_DATA; }
};

TEST_F(UploadTest, WithoutACloudSyncNothingIsMarked) {
    Wake(false);
    registry->RequestDatabaseUpload();
    EXPECT_FALSE(registry->m_DatabaseUploadRequested);
}

TEST_F(UploadTest, WithoutANetworkIdentityTheRequestIsDropped) {
    Wake(true);
    registry->RequestDatabaseUpload();
    Frame();
    // A cleared flag alone could also mean a delivered upload; only together with the idle
    // controller below does it show a dropped request.
    EXPECT_FALSE(registry->m_DatabaseUploadRequested);
    EXPECT_FALSE(UploadPending());
}

TEST_F(UploadTest, ABusyNetworkHoldsTheRequestUntilItSettles) {
    Wake(true);
    // Gives the player the identity the previous test lacks, leaving the busy network as the only
    // reason for the request to wait.
    registry->Me()->AddSocialAccount(eSocialType::SOCIAL_FACEBOOK, "42", "A", "B");
    network.busy = true;
    registry->RequestDatabaseUpload();
    Frame();
    // A second busy frame shows that the request is really held, not just handled one frame late.
    Frame();
    EXPECT_TRUE(registry->m_DatabaseUploadRequested);
    EXPECT_FALSE(UploadPending());
    network.busy = false;
    Frame();
    EXPECT_FALSE(registry->m_DatabaseUploadRequested);
    EXPECT_TRUE(UploadPending());
}

}  // namespace
