// The first scene's one component: loads the main scene in the background, removes the splash view,
// lets the main scene activate, makes it the active scene and unloads "Loading".
#pragma once

#include <memory>

#include "platform/engine/Component.h"

namespace engine {
class AsyncOperation;
}

class cLoadingScreen : public engine::Component {
public:
    enum class eState { INIT = 0, SHADERS = 1, WAIT_FOR_LOAD = 2, DELAY = 3, MAIN_SCENE = 4, DONE = 5 };

    int m_DelayEndFrames = 2;
    float m_fTimer = 0;
    float m_fTimeoutTimer = 0;
    float m_fTimeoutTimeEnd = 10;
    int m_DelayFrames = 0;
    eState m_State = eState::INIT;
    std::shared_ptr<engine::AsyncOperation> m_LoadingProgress;
    float m_DelayLoadingTime = 0.2f;
    int m_nSessions = 0;

    void Start() override;
    void Update() override;
};
