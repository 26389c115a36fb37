// The game's scenes, as an editor would have laid them out: the first scene "Loading" and the main
// scene "Main" with the framework root, the application object and the managers.
#pragma once

inline constexpr const char* kFirstSceneName = "Loading";
inline constexpr const char* kMainSceneName = "Main";

// Registers every scene builder with the engine (once per process is enough; again is harmless).
void RegisterGameScenes();
