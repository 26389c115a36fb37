// The first scene's one component: shows a progress bar, counts the launches, loads the main scene in
// the background without activating it, removes the splash view, warms the shader variants once the
// load is half done, lets the main scene activate, reports the load time once, makes "Main" the
// active scene and finally unloads "Loading". The bar fills with time since start, not with the load.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class AsyncOperation;
class Slider;
}  // namespace engine

class cLoadingScreen : public engine::Component {
public:
    enum class eState { INIT = 0, SHADERS = 1, WAIT_FOR_LOAD = 2, DELAY = 3, MAIN_SCENE = 4, DONE = 5 };

    static constexpr const char* kSessionCountKey = "LS_SESSION_COUNT";
    static constexpr const char* kShaderVariantsPath = "ShaderVariants";

    int m_DelayEndFrames = 2;
    float m_fTimer = 0;
    float m_fTimeoutTimer = 0;
    float m_fTimeoutTimeEnd = 10;
    int m_DelayFrames = 0;
    eState m_State = eState::INIT;
    // Set on the scene object.
    engine::Ref<engine::Slider> m_ProgressSlider;
    std::shared_ptr<engine::AsyncOperation> m_LoadingProgress;
    float m_DelayLoadingTime = 0.2f;
    bool m_LoadTimeLogged = false;
    int m_nSessions = 0;

    void Start() override;
    void Update() override;

private:
    void StartLoading();
    void SetProgress(float value);
};
