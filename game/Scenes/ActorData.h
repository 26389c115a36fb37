// The characters, stadiums and run presentation as an editor would have set them: the roster and
// its models, the stadium list with its template sets (camera rigs, start objects, the scoreboard,
// the free-gift box), the skin colour table, the golf cart, the on-fire meter, the store's models,
// and the player's effects and voice.
#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class cCharacterAudio;
class cCharacterEffects;
class cCharacterManager;
class cSkinColours;
class cStadiumManager;

namespace ActorTemplates {
inline constexpr const char* kScoreboard = "Stadiums/Scoreboard";
inline constexpr const char* kFreeGiftBox = "Stadiums/FreeGiftBox";
inline constexpr const char* kBall = "Characters/Ball";
// "Characters/" + the character's store item id.
std::string CharacterModel(const std::string& itemId);
// "Stadiums/" + the stadium's store item id + "/CameraRig" or "/StartObjects".
std::string CameraRig(const std::string& stadiumId);
std::string StartObjects(const std::string& stadiumId);
}  // namespace ActorTemplates

// Registers the character models, camera rigs, start objects, scoreboard, ball and free-gift box
// (again is harmless).
void RegisterActorTemplates();
void RegisterCharacterTemplates();
void RegisterStadiumTemplates();

// The objects of this part of the main scene; the player must already stand in the scene.
void AddActorObjects(engine::Scene& scene);

// The roster: every character of the store's catalogue, the hidden ones and the starter.
void FillRoster(cCharacterManager& characters);
// The stadium list: one stadium per id, each with its template set and running sound.
void FillStadiums(cStadiumManager& stadiums);
void FillSkinColours(cSkinColours& skins);
// The player's effect objects, created below it.
void FillPlayerEffects(engine::GameObject& player, cCharacterEffects& effects);
void FillPlayerVoice(cCharacterAudio& audio);
