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

namespace {

using namespace Kelvane::SocialPlay;

struct BusyNetwork final : IService {
    bool busy = false;
    std::string Name() const override { return "Facebook"; }
    bool IsBusy() const override { return busy; }
    bool IsMarkedNotInstalled(const Record&) const override { return false; }
    std::string GetNameForLog(const Record&) const override { return {}; }
    std::string GetFirstName(const Record&) const override { return {}; }
    std::string GetLastName(const Record&) const override { return {}; }
    void UnpackExtras(cSocialPlayerData&, const Record&) const override {}
    void UpdateAvatar(cSocialPlayerData&) override {}
    void OnUpdateMyScore(std::int32_t, const std::string&, std::int32_t) override {}
    void ClearGlobalLoadedLeaderboards() override {}
};

struct UploadTest : ::testing::Test {
    engine::World world;
    BusyNetwork network;
    Varnel::VNSocial::cSocialPlayerManager* registry = nullptr;
    Varnel::Sync::cVNDatabaseController* controller = nullptr;

    void Wake(bool withSync) {
        SocialPlay::SetService(eSocialType::SOCIAL_FACEBOOK, &network);
        world.BeginCreationGroup();
        registry = &engine::GameObject::Create("SocialPlayerManager").AddComponent<Varnel::VNSocial::cSocialPlayerManager>();
        if (withSync) controller = &engine::GameObject::Create("DB").AddComponent<Varnel::Sync::cVNDatabaseController>();
        world.EndCreationGroup();
    }
    void Frame() { world.Step(1.f / 60); }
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
    EXPECT_FALSE(registry->m_DatabaseUploadRequested);
    EXPECT_EQ(controller->m_DataUploadsRequested, 0);
}

TEST_F(UploadTest, ABusyNetworkHoldsTheRequestUntilItSettles) {
    Wake(true);
    registry->Me()->AddSocialAccount(eSocialType::SOCIAL_FACEBOOK, "42", "A", "B");
    network.busy = true;
    registry->RequestDatabaseUpload();
    Frame();
    Frame();
    EXPECT_TRUE(registry->m_DatabaseUploadRequested);
    EXPECT_EQ(controller->m_DataUploadsRequested, 0);
    network.busy = false;
    Frame();
    EXPECT_FALSE(registry->m_DatabaseUploadRequested);
    EXPECT_EQ(controller->m_DataUploadsRequested, 1);
}

}  // namespace
