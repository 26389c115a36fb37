/*
 * Counts gifts and challenges separately in PlayerPrefs, each against its own thresholds, and sets
 * one shared flag when a count is reached. Both request checks read and clear that flag, so a
 * trigger is answered with true once, whichever check comes first.
 */
#include "modules/UserNotifications/cLocalNotificationRules.h"

#include <algorithm>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StaticReset.h"

namespace {

const bool g_reset = engine::StaticReset::Register([] { cLocalNotificationRules::PrePromptPrepared.Clear(); });

}  // namespace

void cLocalNotificationRules::SetFreeGiftGiven() {
    CountTowardsRequest(m_FreeGiftIndexKey, m_FreeGiftCounterKey, m_GiftsBetweenRequests, ePrePromptReason::FREE_GIFT);
}

void cLocalNotificationRules::SetDailyChallengeCompleted() {
    CountTowardsRequest(m_DailyChallengeIndexKey, m_DailyChallengeCounterKey, m_DailyChallengesBetweenRequests,
                        ePrePromptReason::DAILY_CHALLENGE);
}

void cLocalNotificationRules::CountTowardsRequest(const std::string& indexKey, const std::string& counterKey,
                                                  const std::vector<std::int32_t>& thresholds, ePrePromptReason reason) {
    // An empty list never triggers and leaves the stored counts alone; it would also give the
    // clamp an upper bound of -1.
    if (thresholds.empty()) return;
    const int last = static_cast<int>(thresholds.size()) - 1;
    // The stored index may be one past the end, and clamping it repeats the last threshold. With
    // {3}, the third event triggers and stores 1, which reads back as 0, so the sixth triggers
    // too.
    int index = std::clamp(engine::PlayerPrefs::GetInt(indexKey, 0), 0, last);
    int counter = engine::PlayerPrefs::GetInt(counterKey, 0) + 1;
    if (counter >= thresholds[static_cast<std::size_t>(index)]) {
        PrePromptPrepared.Raise(reason);
        m_QueuePopup = true;
        counter = 0;
        ++index;
    }
    engine::PlayerPrefs::SetInt(indexKey, index);
    engine::PlayerPrefs::SetInt(counterKey, counter);
    engine::PlayerPrefs::Save();
}

bool cLocalNotificationRules::PassRulesForFirstRequest() {
    const bool due = m_QueuePopup;
    m_QueuePopup = false;
    return due;
}

bool cLocalNotificationRules::PassRulesForReRequest() { return PassRulesForFirstRequest(); }
