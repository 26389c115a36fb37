// The screen of a running fallback reward, beside the advert manager: while the manager's fallback
// runs it shows its panel and counts down the fallback's seconds in unscaled time (so a paused game
// still counts), then pays it; its close control and the back key end it without the reward.
#pragma once

#include "modules/UI/IUIBackButtonListener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

class AdFrameworkManager;

class cAdvertFallbackScreen : public engine::Component, public Varnel::UI::IUIBackButtonListener {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RegisterBackButton() override;
    void DeregisterBackButton() override;
    // Ends a running fallback without its reward; false when none runs.
    bool BackButtonPressed() override;

    bool IsShowing() const { return m_bShowing; }
    float TimeLeft() const { return m_fTimeLeft; }

    // Shown while the fallback runs.
    engine::Ref<engine::GameObject> m_Panel;
    // Holds the term "UI/Video/FallbackCountdown" with the whole seconds left.
    engine::Ref<engine::Label> m_CountdownText;
    engine::Ref<engine::Button> m_CloseButton;

private:
    AdFrameworkManager* Manager() const;
    void Open(float seconds);
    void Close();
    void End(bool giveReward);
    void ShowTimeLeft();

    bool m_bShowing = false;
    float m_fTimeLeft = 0;
    engine::Subscription m_CloseSubscription;
};
