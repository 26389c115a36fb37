// The field as an editor would have laid it out: the templates of the field tiles, defenders,
// chargers, pickups, tutorial markers, dummies and the high-score marker (placeholder shapes and
// colours), the pools, the player with its speed levels and curves, and object generation with its
// obstacle sets, difficulties, difficulty sequence and tutorial script.
#pragma once

#include <memory>

namespace engine {
class AnimatorController;
class Scene;
}  // namespace engine

class cObjectGenerationManager;
class cObjectPooling;
class cRunningBack;

// Template paths of the default stadium's field objects.
namespace FieldTemplates {
inline constexpr const char* kFieldTile = "Field/FieldTile";
inline constexpr const char* kDefender = "Field/Defender";
inline constexpr const char* kCharger = "Field/Charger";
inline constexpr const char* kGem = "Field/Gem";
inline constexpr const char* kStar = "Field/Star";
inline constexpr const char* kGKLogo = "Field/GKLogo";
inline constexpr const char* kGolfCart = "Field/GolfCartPickup";
inline constexpr const char* kFTUEPopup = "Field/FTUEPopupTrigger";
inline constexpr const char* kTrainingDummy = "Field/TrainingDummy";
inline constexpr const char* kHighScoreMarker = "Field/HighScoreMarker";
}  // namespace FieldTemplates

// Registers the field templates (again is harmless).
void RegisterFieldTemplates();
// The animator controllers of the player's models and of defenders and chargers.
std::shared_ptr<engine::AnimatorController> RunningBackAnimatorController();
std::shared_ptr<engine::AnimatorController> DefenderAnimatorController();

// The objects of the run: the input manager with the UI event system, the pools, object generation
// and the player.
void AddFieldObjects(engine::Scene& scene);

void FillPools(cObjectPooling& pooling);
void FillSpeedLevels(cRunningBack& player);
void FillObstacleSets(cObjectGenerationManager& generation);
void FillDifficulties(cObjectGenerationManager& generation);
void FillTutorial(cObjectGenerationManager& generation);
