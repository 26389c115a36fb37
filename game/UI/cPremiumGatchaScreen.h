// The capsule draw page: pays gems (or a free play earned by a swap video) for a random rare or
// epic character, runs the machine's animation, flashes the opening ball and hands the character
// to the character-won page. A draw that is cut short (page closed, application paused or quit)
// completes at once, so spent gems always give a character.
#pragma once

#include <vector>

#include "modules/UI/IAwake.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Label;
class MeshRenderer;
}  // namespace engine
class cButton;

class cPremiumGatchaScreen : public engine::Component, public IAwake {
public:
    // The results page is being shown again after leaving this page.
    static inline bool m_bComeFromGacha = false;

    void OnAwake() override;
    // The pay and free-play buttons.
    void AttemptToOpenGatcha();
    // The machine animation's last event: draws and gives the character.
    void OpenAnimationComplete();
    void GatchaBallOpen();
    // The character-won page closed: the flash goes back onto this page.
    void ResetFlashFX();
    // A duplicate-swap video was watched: the next draw is free.
    void EarnedFreePlay() { m_bFreePlay = true; }
    bool IsFree() const { return m_bFreePlay; }
    static void TriggeredFromGatcha(bool state) { m_bComeFromGacha = state; }

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    bool m_bOpening = false;
    bool m_bFreePlay = false;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::GameObject> m_HomeButton;
    engine::Ref<cButton> m_PayButton;
    engine::Ref<engine::GameObject> m_FreePlayButton;
    static inline const int ANIM_OPEN = engine::Animator::StringToHash("OpenGatcha");
    engine::Ref<engine::GameObject> m_OpenGatchaBallPFX;
    engine::Ref<engine::GameObject> m_OpenGatchaBallPFX_Parent;
    engine::Vector3 m_OpenGatchaBallPFX_Position{};
    engine::Vector3 m_OpenGatchaBallPFX_Rotation{};
    bool m_bCharacterAvailable = false;
    engine::Ref<engine::GameObject> m_ComingSoonText;
    engine::Ref<engine::MeshRenderer> m_BallBottomMeshRenderer;
    engine::Ref<engine::MeshRenderer> m_BallTopMeshRenderer;
    std::vector<engine::Color> m_ChosenBallColors;
    engine::Ref<engine::Label> m_bGemsNeededText;

private:
    // Ends a running draw at once, as its animation's last event would.
    void CompleteInterruptedDraw();
};
