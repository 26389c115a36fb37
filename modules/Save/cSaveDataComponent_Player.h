// The player's own progress: the boolean settings (sound, music, haptics and a few flags), the
// high score and lifetime totals, the tutorial flags, the free-gift timing and the three current
// daily challenges with their expiry. Most setters save the whole game at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modules/Helpers/Point3.h"
#include "modules/Save/cSaveDataComponent.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Event.h"

class cSaveDataComponent_Player : public Varnel::SaveData::cSaveDataComponent {
public:
    enum ePlayerSettings : int {
        PLAYER_SETTINGS_HAS_SPENT_REAL_MONEY = 0,
        DEPRECATED__PLAYER_HAS_DISABLED_ADVERTS = 1,
        PLAYER_HAS_DISBLED_AUDIO = 2,
        PLAYER_HAS_ENABLED_REPLAYKIT = 3,
        PLAYER_HAS_LIKED_FB_PAGE = 4,
        DEPRECATED__PLAYER_HAS_RECEIVED_INITIAL_COINS = 5,
        PLAYER_HAS_DISBLED_SFX = 6,
        PLAYER_HAS_HAPTIC_DISABLED = 7,
        PLAYER_SETTINGS_COUNT = 8,
    };

    static constexpr const char* kFirstBootTimeKey = "FirstBootTime";

    class cSaveDataPlayer : public cSaveData {
    public:
        static constexpr int m_NumPlayerSettings = 50;
        static constexpr int kNumDailyChallenges = 3;

        std::vector<bool> m_PlayerSettings;
        std::int32_t m_HighScore = 0;
        std::int32_t m_nAccumulatedScore = 0;
        std::int32_t m_nAccumulatedSpins = 0;
        bool m_bFTUERunsComplete = false;
        bool m_bDailyChallengeFTUEComplete = false;
        bool m_bEquipCharacterFTUEComplete = false;
        std::int32_t m_LastFreeGiftGiven = 0;
        std::int32_t m_LastFreeGiftIndex = 0;
        std::int32_t m_FreeGiftsRecieved = 0;
        std::int32_t m_nDailyChallenge_ExpireYear = 0;
        std::int32_t m_nDailyChallenge_ExpireMonth = 0;
        std::int32_t m_nDailyChallenge_ExpireDay = 0;
        std::int32_t m_nDailyChallenge_ExpireHour = 0;
        std::int32_t m_nDailyChallenge_ExpireMinute = 0;
        std::int32_t m_nDailyChallenge_ExpireSecond = 0;
        std::vector<Point3> m_DailyChallenges;
        bool m_DailyChallengesRewardCollected = false;
        std::int32_t m_nGamesSinceLastCharacterUnlock = 0;

        // A new payload: 50 settings and 3 challenges, then the reset. Reading a file builds its
        // payload from the file's members alone (FromGraph).
        static std::unique_ptr<cSaveDataPlayer> Create();

        static const serialization::BoundType& StaticType();
        const serialization::BoundType& Type() const override { return StaticType(); }
        serialization::Node& WriteGraph(serialization::Graph& graph) const override;
        static std::unique_ptr<cSaveDataPlayer> FromGraph(const serialization::Node& node);

        // False for any index outside 0 to 7.
        bool GetPlayerSetting(int playerSetting) const;
        // Stores and saves; an index outside 0 to 7 is ignored (and nothing is saved).
        void SetPlayerSetting(int playerSetting, bool setting);
        // Adds the score to the accumulated score; true when it beat the high score and replaced it.
        bool TrySetHighScore(std::int32_t score);
        std::int32_t GetHighScore() const { return m_HighScore; }
        void ResetHighScore(std::int32_t score) { m_HighScore = score; }
        std::int32_t GetAccumulatedHighScore() const { return m_nAccumulatedScore; }
        std::int32_t AddSpins(std::int32_t spins);
        std::int32_t GetAccumulatedSpins() const { return m_nAccumulatedSpins; }
        void SetFTUERunsComplete(bool complete);
        void SetDailyChallengeFTUEComplete(bool complete);
        void SetEquipCharacterFTUEComplete(bool complete);
        bool GetFTUERunsComplete() const { return m_bFTUERunsComplete; }
        bool GetDailyChallengeFTUEComplete() const { return m_bDailyChallengeFTUEComplete; }
        bool GetEquipCharacterFTUEComplete() const { return m_bEquipCharacterFTUEComplete; }
        // The last gift's time and index, and the seconds since it (now + 1 before any gift).
        void GetLastFreeGiftData(std::int32_t& lastGivenTime, std::int32_t& timeSinceLastGift,
                                 std::int32_t& lastGivenIndex) const;
        // Stores the index and the current time, and saves.
        void SetLastFreeGiftData(std::int32_t lastGivenIndex);
        std::int32_t GetFreeGiftRecievedCount() const { return m_FreeGiftsRecieved; }
        void IncreaseFreeGiftRecieved();
        // The expiry to the second, read as a calendar date and time; the zero date (0001-01-01
        // 00:00:00) when any part is unset or the parts name no valid date.
        engine::TimePoint GetCurrentDailyChallengeExpireDate() const;
        void SetDailyChallengeExpireDate(engine::TimePoint expireDate);
        const std::vector<Point3>& GetDailyChallenges() const { return m_DailyChallenges; }
        // Replaces the challenges, whatever their number, and saves.
        void SetDailyChallenges(std::vector<Point3> challenges);
        bool GetDailyChallengeRewardCollected() const { return m_DailyChallengesRewardCollected; }
        void SetDailyChallengeRewardCollected(bool collected);
        std::int32_t GetGamesPlayedSinceCharacterUnlock() const { return m_nGamesSinceLastCharacterUnlock; }
        void IncrementGamesPlayedSinceCharacterUnlock();
        void ResetGamesPlayedSinceCharacterUnlock() { m_nGamesSinceLastCharacterUnlock = 0; }

        // Settings, high score, totals, gift and challenge data back to their defaults; the spins
        // and the tutorial flags are kept.
        void ResetToDefault();
        void FixSaveData() {}

        // Whole seconds from 1970-01-01 00:00 UTC to now, as a 32-bit integer.
        static std::int32_t CurrentTimeSeconds();
    };

    const serialization::BoundType& PayloadType() const override { return cSaveDataPlayer::StaticType(); }

    void Awake() override;
    void Start() override;
    void AfterLoad() override;
    void BeforeDelete() override { ResetData(); }
    void BeforeSave() override {}
    void ObjectToSaveData(std::unique_ptr<cSaveData> obj) override { m_SaveData = std::move(obj); }

    cSaveDataPlayer& GetSaveData() const { return static_cast<cSaveDataPlayer&>(*m_SaveData); }
    void ResetData() { GetSaveData().ResetToDefault(); }

    // The first addition to the store inventory marks the player as having spent money.
    void onMarketPurchase(const std::string& strID);
    // Another social-network account logged in: accept it at once.
    void OnFBAccountConflict();
    // The new account was accepted: clear the local high score and scores, re-enter the last run.
    void OnAcceptFBConflict();

private:
    engine::Subscription m_Purchase;
    engine::Subscription m_Conflict;
    engine::Subscription m_Accept;
};
