// The timed free gift: the first gift is ready at once and each later one after the next step of an
// interval ladder; the first two gifts follow fixed rules, later ones weighted tables. The ladder,
// the tables and the weights are set on the scene object; the "tweakables" keys override them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Kelvane::RemoteData {
class cRemoteData;
}

class cFreeGiftScreen;

class cFreeGiftManager : public engine::Component {
public:
    struct cFreeGiftItems {
        std::string m_SoomlaID = "currency_stars";
        float m_Weighting = 1;
        std::int32_t m_AmountMin = 1;
        std::int32_t m_AmountMax = 1;

        // From the smaller to the larger bound, both included.
        std::int32_t GetRandomAmount() const;
    };

    static constexpr const char* m_RemoteCRCName = "tweakables";

    // Registers as the registry's free-gift manager and names the remote keys of every entry.
    void Awake() override;
    // Reads the held "tweakables", listens for later ones, and takes the countdown from the save.
    void Start() override;
    void Update() override;
    // Back in the foreground the save's clock is read again.
    void OnApplicationPause(bool paused) override;

    bool IsFreeGiftReady() const { return m_TimeRemaining <= 0; }
    // Seconds until the next gift; from the save this also restarts the running countdown.
    std::int32_t GetTimeTillNextFreeGift(bool fromSaveData);
    // The gift that is due (its currency and amount), remembered as the last reward; paying it is the
    // caller's job, whatever giveGift says.
    void GetAndAwardFreeGift(std::string& currency, std::int32_t& amount, bool giveGift);
    // Counts the gift as received and starts the wait for the next one.
    void MarkGiftAsCollected();
    // The wait after the gift of that ladder step; the first step below 0, the last past the end.
    std::int32_t GetNextTimeInterval(std::int32_t lastIndex) const;
    void SetTimeRemainingToZero() { m_TimeRemaining = 0; }

    float m_StarsRewardWeighting = 1;
    float m_GemsRewardWeighting = 1;
    std::vector<std::int32_t> m_FreeGiftTimeIntervals;
    std::vector<cFreeGiftItems> m_StarsFreeGiftItems;
    std::vector<cFreeGiftItems> m_GemsFreeGiftItems;
    float m_TimeRemaining = 0;
    engine::Ref<cFreeGiftScreen> m_FreeGiftScreen;
    std::vector<std::string> m_RemoteDataEntries_Intervals;
    std::vector<std::string> m_RemoteDataEntries_Stars;
    std::vector<std::string> m_RemoteDataEntries_Gems;
    std::int32_t m_nLastRewardAmount = -1;
    std::string m_LastReward;

private:
    void OnRemoteDataProcessed(Kelvane::RemoteData::cRemoteData& data, const std::string& name);
    void ApplyTweakables(Kelvane::RemoteData::cRemoteData& data);
    // An item of the gem table when forced, else of either table by the two weights.
    cFreeGiftItems GetPrizeToGive(bool forceGems) const;
    void CollectedFreeGift();

    engine::Subscription m_RemoteData;
};
