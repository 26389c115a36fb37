// The main scene is laid out part by part, each subsystem in a file of its own; BuildMainScene runs
// them in this order, which is the creation order the game relies on.
#pragma once

namespace engine {
class Camera;
class Scene;
}  // namespace engine

// The framework root and the application object.
void AddFrameworkObjects(engine::Scene& scene);
// The project's quality presets and the quality manager, which applies the stored level.
void AddQualityObjects(engine::Scene& scene);
// The remote-data manager with its data sources.
void AddRemoteDataObjects(engine::Scene& scene);
// The cross-promotion video player with its locations and the engine's video player.
void AddCrossPromoObjects(engine::Scene& scene);
// The save-data manager with its save components.
void AddSaveDataObjects(engine::Scene& scene);
// The managers of the run: tuning values, the game-state machine, audio.
void AddGameplayObjects(engine::Scene& scene);
// The free gift with its ladder and tables, and the free-gems offer.
void AddRewardObjects(engine::Scene& scene);
// The interface: its camera and canvas, the back-key stack and the page manager with its pages.
void AddUIObjects(engine::Scene& scene);
// The local notifications: the manager with its rules, channels, schedules and the two reminders.
void AddNotificationObjects(engine::Scene& scene);

// The social-player registry (with the game-services agent it starts) and the social-network
// manager with its login reward and stories.
void AddSocialObjects(engine::Scene& scene);

// Over every page, on a canvas of its own drawn by the interface's camera, the panel of a fallback
// reward.
void AddAdvertFallbackPanel(engine::Scene& scene, engine::Camera& camera);

// The first scene: the loading screen with its progress bar.
void BuildLoadingScene(engine::Scene& scene);
