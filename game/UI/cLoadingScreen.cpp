/*
 * Steps the launch through its states, at most one change per update. StartLoading puts the
 * background load in m_LoadingProgress, and the later states poll it: past half for the shaders,
 * at the held point for activation, and done for the switch of active scene. The timeout timer
 * runs beside the states and alone sets the bar.
 */
#include "game/UI/cLoadingScreen.h"

#include <algorithm>

#include "framework/Runtime/PlatformUtils.h"
#include "game/Scenes/GameScenes.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "platform/android/AndroidJava.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ShaderVariantCollection.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Time.h"

namespace {
// The progress of a background load that is complete but waits to be let in.
constexpr float kHeldActivationProgress = 0.9f;
}  // namespace

void cLoadingScreen::Start() {
    // Read before the increment is stored, so the first launch keeps 0 here, and that is what
    // marks the load time as a first launch's.
    m_nSessions = engine::PlayerPrefs::GetInt(kSessionCountKey, 0);
    engine::PlayerPrefs::SetInt(kSessionCountKey, m_nSessions + 1);
    SetProgress(0);
}

void cLoadingScreen::SetProgress(float value) {
    if (m_ProgressSlider) m_ProgressSlider->SetValue(value);
}

void cLoadingScreen::StartLoading() {
    m_LoadingProgress = engine::SceneManager::LoadSceneAsync(kMainSceneName, engine::LoadSceneMode::Additive);
    // Holds the main scene back so that it can't come in before the shader warm-up; WAIT_FOR_LOAD
    // lifts the hold.
    if (m_LoadingProgress) m_LoadingProgress->allowSceneActivation = false;
    try {
        if (auto activity = Kelvane::Base::Runtime::PlatformUtils::PlayerActivity())
            activity->Call("removeVarnelSplash");
    } catch (const android::AndroidJavaException&) {
        // Without the splash method there is nothing to remove; the load goes on.
    }
}

void cLoadingScreen::Update() {
    m_fTimeoutTimer += engine::Time::unscaledDeltaTime();
    switch (m_State) {
        case eState::INIT:
            m_fTimer = std::min(m_fTimer + engine::Time::deltaTime(), m_DelayLoadingTime);
            // Caps the bar's timer along with the delay, so a long first frame can't make the bar
            // jump ahead.
            m_fTimeoutTimer = std::min(m_fTimeoutTimer, m_DelayLoadingTime);
            if (m_fTimer >= m_DelayLoadingTime) {
                m_State = eState::SHADERS;
                StartLoading();
            }
            break;
        case eState::SHADERS:
            if (m_LoadingProgress && m_LoadingProgress->progress() > 0.5f) {
                if (auto* variants = engine::ShaderVariantCollection::Find(kShaderVariantsPath)) variants->WarmUp();
                m_State = eState::WAIT_FOR_LOAD;
            }
            break;
        case eState::WAIT_FOR_LOAD:
            if (!m_LoadingProgress) break;
            // Reached only after SHADERS, so the variants are warm before the main scene
            // activates. The flag test makes the request once.
            if (!m_LoadingProgress->allowSceneActivation && m_LoadingProgress->progress() == kHeldActivationProgress)
                m_LoadingProgress->allowSceneActivation = true;
            if (m_LoadingProgress->isDone()) {
                if (!m_LoadTimeLogged) {
                    cAnalyticsManager::LogAppLoadTime(m_nSessions == 0);
                    m_LoadTimeLogged = true;
                }
                // The active scene changes here, ahead of the unload of the first scene in DELAY.
                if (engine::Scene* main = engine::SceneManager::GetSceneByName(kMainSceneName))
                    engine::SceneManager::SetActiveScene(*main);
                m_State = eState::DELAY;
            }
            break;
        case eState::DELAY:
            // Counts updates, not seconds: with an end value of 2, the second update in this state
            // unloads the first scene.
            if (++m_DelayFrames >= m_DelayEndFrames) {
                engine::SceneManager::UnloadSceneAsync(kFirstSceneName);
                m_State = eState::MAIN_SCENE;
            }
            break;
        case eState::MAIN_SCENE:
            if (m_LoadingProgress && m_LoadingProgress->isDone()) m_State = eState::DONE;
            break;
        case eState::DONE: break;
    }
    // With an end time of 10 the bar stays at 0.1 for the first second, reads 0.5 at five seconds
    // and is full from ten on, however far the load has got.
    SetProgress(std::clamp(m_fTimeoutTimer / m_fTimeoutTimeEnd, 0.1f, 1.f));
}
