// The restore button: asks the store to deliver earlier purchases again, one restore at a time.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class cRestorePurchases : public engine::Component {
public:
    void StartRestorePurchases();
    void FinishedRestoring() { m_IsRestoring = false; }

    void Awake() override;
    void OnDestroy() override;

    bool m_IsRestoring = false;

private:
    engine::Subscription m_Finished;
    engine::Subscription m_Click;
};
