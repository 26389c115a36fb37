// The notification pre-prompt's controller: the notification rules choose its body text, for a
// free gift or a completed daily challenge, before the game manager shows the page.
#pragma once

#include "modules/UI/IAwake.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class Label;
}

class cAllowNotificationScreen : public engine::Component, public IAwake {
public:
    engine::Ref<engine::Label> m_BodyText;

    void SetupForFreeGift();
    void SetupForDailyChallenge();

    // IAwake: registers with the game manager and takes the reason the rules queue the page for.
    void OnAwake() override;

private:
    engine::Subscription m_PrePromptPrepared;
};
