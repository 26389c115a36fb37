// The run-start banner: for four seconds of game time it shows the next unfinished challenge, one
// after the other from run to run, or the time until new challenges when all three are done; then
// it hides its page.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine
class cDailyChallengeManager;
class cDailyChallengesScreen;

class cDailyChallengeNotificationScreen : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

    // Takes the manager and its page, once.
    void Setup();

    engine::Ref<engine::GameObject> m_ShowChallengeHolder;
    engine::Ref<engine::GameObject> m_ShowTimerHolder;
    engine::Ref<engine::Label> m_TimeRemainingText;
    engine::Ref<engine::Label> m_ChallengeTitleText;
    engine::Ref<engine::Label> m_ChallengeProgressText;
    engine::Ref<engine::Image> m_ChallengeProgressImage;
    engine::Ref<cDailyChallengeManager> m_DailyChallengeManager;
    engine::Ref<cDailyChallengesScreen> m_DailyChallengeScreen;
    float m_fScreenTime = 4;
    float m_fScreenTimer = 0;
    // 1..3; 0 before the first banner.
    std::int32_t m_nChallengeToDisplay = 0;
    bool m_bSetup = false;

private:
    void RefreshTime();
};
