// The social objects: the registry of everyone the game knows (kept across loads; the game-services
// agent appears on its child object when it starts), with board "Main" and the default picture, and
// the social-network manager with its login reward (100 gems, once per install) and its story, and
// the cloud score sync that the manager logs in once the network has.
#include <string>

#include "framework/SocialPlay/cLeaderboardModes.h"
#include "game/Scenes/MainSceneParts.h"
#include "modules/Social/cFBLoginRewards.h"
#include "modules/Social/cFBSharing.h"
#include "modules/Social/cFacebookManager.h"
#include "modules/Social/cSocialPlayerManager.h"
#include "modules/Sync/DB/cDatabaseUpload.h"
#include "modules/Sync/DB/cVNDatabaseController.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureDecoding.h"

namespace {

constexpr const char* kDefaultPicture = "default-avatar.png";

std::shared_ptr<engine::Texture> DefaultPicture() {
    std::string reason;
    const auto bytes = engine::Files::ReadPackageFile(kDefaultPicture);
    auto picture = bytes ? engine::DecodeTexture(*bytes, &reason) : nullptr;
    if (!picture)
        engine::Log::Warning(std::string("Social: no default picture (") + kDefaultPicture + "): " +
                             (bytes ? reason : "missing from the package"));
    return picture;
}

Varnel::VNSocial::cFBSharing::cFBStory HighscoreStory() {
    Varnel::VNSocial::cFBSharing::cFBStory story;
    story.m_ID = "NewHighscore";
    story.m_LinkName = "Running Back";
    story.m_LinkCaption = "SCORE yards and still running!";
    story.m_LinkDescription = "Can you outrun me? Grab the ball and try.";
    return story;
}

}  // namespace

void AddSocialObjects(engine::Scene& scene) {
    auto& registry = scene.CreateObject("SocialPlayerManager").AddComponent<Varnel::VNSocial::cSocialPlayerManager>();
    Kelvane::SocialPlay::cLeaderboardModes main;
    main.m_LeaderboardName = "Main";
    main.m_IsWeeklyTournament = false;
    main.m_HistoryLength = 1;
    registry.m_LeaderboardModes = {main};
    registry.m_DefaultPlayerTexture = DefaultPicture();

    engine::GameObject& network = scene.CreateObject("FacebookManager");
    network.AddComponent<cFacebookManager>();
    auto& rewards = network.AddComponent<Varnel::VNSocial::cFBLoginRewards>();
    Varnel::VNSocial::cFBLoginRewards::cFBLoginReward gems;
    gems.m_SoomlaId = "currency_gems";
    gems.m_Amount = 100;
    gems.m_RewardType = Varnel::VNSocial::cFBLoginRewards::eRewardType::REWARD_CONSUMABLE;
    rewards.m_LoginRewards = {gems};
    auto& sharing = network.AddComponent<Varnel::VNSocial::cFBSharing>();
    // Story pictures come with the remote data; this folder serves them where remote data is off.
    sharing.m_ImageURL = "https://pictures.runningback.invalid/fbstories/img/";
    sharing.m_Stories = {HighscoreStory()};
    sharing.m_Images = {{"NewHighscore", "new_highscore.jpg"}};
    sharing.m_DefaultImage = "new_highscore.jpg";

    engine::GameObject& sync = scene.CreateObject("VNDatabaseController");
    sync.AddComponent<Varnel::Sync::cVNDatabaseController>();
    sync.AddComponent<Varnel::Sync::cDatabaseUpload>();
}
