// Hands out store items once the player has logged in to the social network, five seconds of frame
// time after the login settled, at most once per run; the counter in the preferences remembers that
// this install was rewarded, so consumable rewards are given once per install.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Varnel::VNSocial {

class cFBLoginRewards : public engine::Component {
public:
    enum class eRewardType : std::int32_t { REWARD_CONSUMABLE = 0, REWARD_NON_CONSUMABLE = 1 };
    enum class eRewardStatus : std::int32_t { IDLE = 0, REQUESTED = 1, REWARDED = 2 };

    class cFBLoginReward {
    public:
        std::string m_SoomlaId;
        std::int32_t m_Amount = 1;
        eRewardType m_RewardType = eRewardType::REWARD_CONSUMABLE;
        // Called after the item was given.
        std::function<void()> m_RewardGivenAction;

        // Consumables only on a first login; non-consumables only while not owned.
        void GiveReward(bool firstLogin) const;
    };

    static constexpr const char* m_PrefRewardCount = "FBLoginRewardCounter";
    static constexpr float m_AwardDelay = 5.0f;

    void Awake() override;

    // Starts the delayed award; nothing while one is under way.
    void GiveReward(bool firstLogin);
    void SetRewardCount(std::int32_t count);
    std::int32_t GetRewardCount() const { return m_RewardCount; }
    bool ShouldRequestRewards() const { return m_RewardStatus == eRewardStatus::IDLE; }
    bool HaveRewardsBeenRequested() const { return m_RewardStatus == eRewardStatus::REQUESTED; }
    bool HaveRewardsBeenProcessed() const { return m_RewardStatus == eRewardStatus::REWARDED; }

    std::int32_t m_RewardVersion = 1;
    std::vector<cFBLoginReward> m_LoginRewards;
    std::int32_t m_RewardCount = 0;
    float m_AwardDelayTimer = 0.0f;
    eRewardStatus m_RewardStatus = eRewardStatus::IDLE;

private:
    engine::Routine AwardAfterDelay(bool firstLogin, std::size_t count);
};

}  // namespace Varnel::VNSocial
