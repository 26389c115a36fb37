#include <string>
#include <string_view>

#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/Managers/cVideoAdsManager.h"
#include "game/Scenes/ActorData.h"
#include "game/Scenes/ChallengeTable.h"
#include "game/Scenes/FieldData.h"
#include "game/Scenes/MainSceneParts.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/AdFramework/cAdvertFallbackScreen.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/RateMe/cRateMeManager.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {

using eSound = cAudioManager::eSound;

bool IsUISound(eSound sound) {
    return sound == eSound::BUTTON_PRESS || sound == eSound::SFX_PURCHASE || sound == eSound::SFX_CHARACTERWHEEL;
}

// Every sound id with its clip under resources/Audio/Sounds; loops are the sounds named so and the
// running steps.
void FillSoundTable(cAudioManager& audio) {
    for (int id = 0; id < static_cast<int>(eSound::COUNT); ++id) {
        const auto sound = static_cast<eSound>(id);
        const std::string name = cAudioManager::SoundName(sound);
        const std::string_view n = name;
        cAudioManager::cSoundClipInfo entry;
        entry.name = name;
        entry.sound = sound;
        entry.filePath = "Audio/Sounds/" + name;
        entry.looped = n.find("_LOOP") != std::string_view::npos || n.starts_with("SFX_PLAYERRUNNING");
        entry.UISound = IsUISound(sound);
        entry.volume = n.starts_with("VO_") ? 1.f : 0.8f;
        audio.m_SoundsList.push_back(std::move(entry));
    }
    audio.m_MusicList.push_back({"MainMenu", cAudioManager::eMusic::MAIN_MENU, "Audio/Music/MAIN_MENU", true, 0.6f});
    audio.m_AmbientList.push_back(
        {"CrowdCheer", cAudioManager::eAmbient::CROWD_CHEER, "Audio/Ambient/CROWD_CHEER", 0.5f});
}

}  // namespace

void AddGameplayObjects(engine::Scene& scene) {
    // The tuning values come first: the game manager registers with them when it is created.
    scene.CreateObject("TweakablesManager").AddComponent<cTweakablesManager>();
    scene.CreateObject("AudioListener").AddComponent<engine::AudioListener>();
    FillSoundTable(scene.CreateObject("AudioManager").AddComponent<cAudioManager>());
    // The advert library's messages are addressed to this object by its name.
    auto& adverts = scene.CreateObject("AdFrameworkManager");
    adverts.AddComponent<AdFrameworkManager>();
    adverts.AddComponent<cAdvertFallbackScreen>();
    scene.CreateObject("VideoAdsManager").AddComponent<cVideoAdsManager>();
    AddRewardObjects(scene);
    scene.CreateObject("DailyChallengeManager").AddComponent<cDailyChallengeManager>().m_DailyChallenges =
        ChallengeTable::Rows();
    scene.CreateObject("GameManager").AddComponent<cGameManager>();
    scene.CreateObject("RateMeManager").AddComponent<cRateMeManager>();

    // ---- the field: touch input, pools, object generation and the player ----
    AddFieldObjects(scene);

    // ---- characters and stadiums, the golf cart, the on-fire meter, the store's models, and the
    // player's effects and voice ----
    AddActorObjects(scene);
}
