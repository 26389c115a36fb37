// The continue page: a five-second countdown after a tackle during which the player may buy a
// continue with gems or a video. Taps and the back key take two seconds off; when it runs out the run
// ends. It is held full while the gem shop is open and frozen while a native alert is up.
#pragma once

#include "modules/UI/IUIBackButtonListener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

class cContinueScreen : public engine::Component, public Varnel::UI::IUIBackButtonListener {
public:
    // Stores itself in the game manager.
    void Awake() override;
    // Shown: StartCountdown, and the back key is heard.
    void OnEnable() override;
    void OnDisable() override;
    // The countdown on scaled time, held at full while the gem shop is open.
    void Update() override;

    // Price, a full timer, the rally line for the run against the high score; the countdown runs.
    // Also called when the page is shown again during its out-transition, its content still enabled.
    void StartCountdown();
    // A tap on the page: two seconds off.
    void TappedScreen();
    void RegisterBackButton() override;
    void DeregisterBackButton() override;
    // Two seconds off while the page is up, still, and counting; false otherwise.
    bool BackButtonPressed() override;

    // Cleared by the continue buttons so that the countdown cannot end the run during a purchase.
    bool m_bActive = false;
    engine::Ref<engine::Label> m_GemCostText;
    engine::Ref<engine::Label> m_ContinueMessage;
    float m_fSkipTime = 5;
    float m_fSkipTimer = 0;
    engine::Ref<engine::Image> m_TimerImage;

private:
    void IncreaseTimer(float seconds);
    void UpdateTimerImage();
    void SetRallyMessage();
};
