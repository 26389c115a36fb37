/*
 * Waits out a delay, then pays a list of login rewards through the store manager. Awake loads the
 * saved counter and has to run before GiveReward, which uses it to decide whether this counts as a
 * first login. AwardAfterDelay does the paying, then saves the counter and asks for a data upload.
 */
#include "modules/Social/cFBLoginRewards.h"

#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/Sync/DB/cVNDatabaseController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"

namespace Varnel::VNSocial {

void cFBLoginRewards::cFBLoginReward::GiveReward(bool firstLogin) const {
    if (m_RewardType == eRewardType::REWARD_CONSUMABLE && !firstLogin) return;
    if (m_RewardType == eRewardType::REWARD_NON_CONSUMABLE) {
        const cSaveDataComponent_VurnStore* saved = Main::SaveDataComponentVurnStore.get();
        if (saved && saved->HavePurchase(m_SoomlaId)) return;
    }
    if (auto* store = Main::VurnStoreManager.get()) store->GiveItemsForFree(m_SoomlaId, m_Amount, "Facebook Login Reward", false);
    if (m_RewardGivenAction) m_RewardGivenAction();
}

void cFBLoginRewards::Awake() {
    if (engine::PlayerPrefs::HasKey(m_PrefRewardCount)) {
        m_RewardCount = engine::PlayerPrefs::GetInt(m_PrefRewardCount);
    } else {
        engine::PlayerPrefs::SetInt(m_PrefRewardCount, 0);
        m_RewardCount = 0;
    }
}

void cFBLoginRewards::GiveReward(bool firstLogin) {
    if (m_AwardDelayTimer != 0.0f) return;
    m_RewardStatus = eRewardStatus::REQUESTED;
    const std::size_t count = m_LoginRewards.size();
    // An install never rewarded gets the first-login rewards, unless rewards are switched off by a
    // version below 1.
    const bool first = m_RewardCount != 0 ? firstLogin : !(firstLogin && m_RewardVersion < 1);
    m_AwardDelayTimer = 0.0f;
    StartRoutine(AwardAfterDelay(first, count));
}

engine::Routine cFBLoginRewards::AwardAfterDelay(bool firstLogin, std::size_t count) {
    // Adds up frame time, so at 0.02 seconds a frame the wait lasts about 250 frames.
    while (m_AwardDelayTimer < m_AwardDelay) {
        m_AwardDelayTimer += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // count was taken at the request; the size is checked again at each step in case the list has
    // become shorter since.
    for (std::size_t i = 0; i < count && i < m_LoginRewards.size(); ++i) m_LoginRewards[i].GiveReward(firstLogin);
    // Stores the version, not a tally; a value other than 0 marks the install as rewarded.
    SetRewardCount(m_RewardVersion);
    if (auto* sync = Sync::cVNDatabaseController::GetInstance()) sync->RequestDataUpload();
    // Back at 0, the timer no longer stops GiveReward, but the REWARDED status keeps
    // ShouldRequestRewards false.
    m_AwardDelayTimer = 0.0f;
    m_RewardStatus = eRewardStatus::REWARDED;
    co_await engine::NextFrame{};
}

void cFBLoginRewards::SetRewardCount(std::int32_t count) {
    m_RewardCount = count;
    engine::PlayerPrefs::SetInt(m_PrefRewardCount, count);
    // A lost counter would pay the rewards again on the next run.
    engine::PlayerPrefs::Save();
}

}  // namespace Varnel::VNSocial
