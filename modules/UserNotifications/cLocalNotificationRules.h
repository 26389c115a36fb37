// The game's pre-prompt rules: after a number of collected free gifts or completed daily
// challenges the pre-prompt is queued, and the title shows it the next time it asks. The counts
// step through their arrays with each trigger; past the end the last one repeats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modules/UserNotifications/cLocalNotificationManagerRules.h"
#include "platform/engine/Event.h"

class cLocalNotificationRules : public cLocalNotificationManagerRules {
public:
    enum class ePrePromptReason { FREE_GIFT, DAILY_CHALLENGE };
    // A trigger queued the pre-prompt: the page takes the body text for its reason.
    static inline engine::Event<ePrePromptReason> PrePromptPrepared;

    std::vector<std::int32_t> m_GiftsBetweenRequests{3};
    std::vector<std::int32_t> m_DailyChallengesBetweenRequests{3};
    const std::string m_FreeGiftIndexKey = "pref_notif_Index";
    const std::string m_FreeGiftCounterKey = "pref_free_gift_counter";
    const std::string m_DailyChallengeIndexKey = "pref_notif_DC_Index";
    const std::string m_DailyChallengeCounterKey = "pref_daily_challenge_counter";
    // A pre-prompt is due.
    bool m_QueuePopup = false;

    // A free gift was collected / a daily-challenge reward was collected.
    void SetFreeGiftGiven();
    void SetDailyChallengeCompleted();

    void SetupRules() override {}
    bool PassRulesForFirstRequest() override;
    bool PassRulesForReRequest() override;
    void ScheduleNotifications() override {}

private:
    void CountTowardsRequest(const std::string& indexKey, const std::string& counterKey,
                             const std::vector<std::int32_t>& thresholds, ePrePromptReason reason);
};
