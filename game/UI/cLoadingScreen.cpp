#include "game/UI/cLoadingScreen.h"

#include "game/Scenes/GameScenes.h"
#include "platform/android/AndroidJava.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

void cLoadingScreen::Start() {
    m_nSessions = engine::PlayerPrefs::GetInt("LS_SESSION_COUNT", 0);
    engine::PlayerPrefs::SetInt("LS_SESSION_COUNT", m_nSessions + 1);
}

void cLoadingScreen::Update() {
    m_fTimeoutTimer += engine::Time::unscaledDeltaTime();
    switch (m_State) {
        case eState::INIT:
            m_fTimer += engine::Time::unscaledDeltaTime();
            if (m_fTimer < m_DelayLoadingTime) break;
            m_LoadingProgress = engine::SceneManager::LoadSceneAsync(kMainSceneName, engine::LoadSceneMode::Additive);
            if (m_LoadingProgress) m_LoadingProgress->allowSceneActivation = false;
            try {
                android::AndroidJavaClass player(android::kPlayerClassName);
                if (auto activity = player.GetStatic<std::shared_ptr<android::AndroidJavaObject>>("currentActivity"))
                    activity->Call("removeVarnelSplash");
            } catch (const android::AndroidJavaException&) {
                // Without a splash view there is nothing to remove.
            }
            m_State = eState::WAIT_FOR_LOAD;
            break;
        case eState::SHADERS:
        case eState::WAIT_FOR_LOAD:
            if (!m_LoadingProgress || m_LoadingProgress->progress() < 0.9f) break;
            m_LoadingProgress->allowSceneActivation = true;
            m_State = eState::MAIN_SCENE;
            break;
        case eState::MAIN_SCENE:
            if (!m_LoadingProgress->isDone()) break;
            if (engine::Scene* main = engine::SceneManager::GetSceneByName(kMainSceneName)) engine::SceneManager::SetActiveScene(*main);
            m_State = eState::DELAY;
            break;
        case eState::DELAY:
            if (++m_DelayFrames < m_DelayEndFrames) break;
            m_State = eState::DONE;
            engine::SceneManager::UnloadSceneAsync(kFirstSceneName);
            break;
        case eState::DONE:
            break;
    }
}
