// The run statistics in three copies (the running run, the lifetime totals, the previous run), the
// number of completed runs and the counters that pace the free-gems offer and interstitial adverts.
// The statistics are saved when a run is committed.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/Save/cSaveDataComponent.h"

class cSaveDataComponent_Stats : public Varnel::SaveData::cSaveDataComponent {
public:
    enum eStats : int {
        PLAYER_SCORE = 0,
        POINTS_DISTANCE = 1,
        VIDEO_CONTINUE = 2,
        LOCKER_GAMES_PLAYED = 3,
        LOCKER_GAMES_SINCE_WIN = 4,
        LOCKER_KEYS_COLLECTED = 5,
        VIDEO_LOCKER = 6,
        LEVELS_COMPLETED = 7,
        STAT_COUNT = 8,
    };
    enum eStatType : int { TEMP_STAT = 0, SAVE_STAT = 1, PREVIOUS_TEMP_STAT = 2 };

    class cSaveDataStats : public cSaveData {
    public:
        static constexpr int m_NumStats = 50;

        std::vector<float> m_TempStats;
        std::vector<float> m_PreviousTempStats;
        std::int32_t m_nSessionCount = 0;
        std::int32_t m_nNumberOfCompletedRuns = 0;
        std::vector<float> m_SaveStats;
        std::int32_t m_nFreeGemsCoreLoopsLeft = 0;
        std::int32_t m_nFreeGemsCoreLoopsTarget = 0;
        std::int32_t m_nInterstitialCoreLoops = 0;

        // A new payload: three arrays of 50 statistics, then the reset.
        static std::unique_ptr<cSaveDataStats> Create();

        static const serialization::BoundType& StaticType();
        const serialization::BoundType& Type() const override { return StaticType(); }
        serialization::Node& WriteGraph(serialization::Graph& graph) const override;
        static std::unique_ptr<cSaveDataStats> FromGraph(const serialization::Node& node);

        // A stat outside 0 to 7 is logged and changes nothing.
        void SetTempStat(int stat, float value, bool bOverwriteSaveData);
        void SetTempStat(int stat, std::int32_t value, bool bOverwriteSaveData);
        void IncreaseTempStat(int stat, float increaseValue);
        void IncreaseTempStat(int stat, std::int32_t increaseValue);
        // 0 (and a log line) for a stat outside 0 to 7 or a type other than the three copies.
        float GetStatAsFloat(int stat, int statType) const;
        std::int32_t GetStatAsInt(int stat, int statType) const;
        // Each entry: previous = 0 when asked, else the running value; then the running value = 0.
        void ResetTempStats(bool bResetPreviousTempStats);
        // Adds the running run to the totals (whole numbers only), makes it the previous run, saves.
        void CommitStatsToSaveData();
        // The same at the end of a completed run, with the run counters and the achievements.
        void CommitStatsToSaveDataWithAchievements();
        std::int32_t GetNumberOfCompletedRuns() const { return m_nNumberOfCompletedRuns; }
        void SetNumberOfCompletedRuns(std::int32_t nValue) { m_nNumberOfCompletedRuns = nValue; }
        std::int32_t GetSessionCount() const { return m_nSessionCount; }
        void IncreaseSessionCount();

        std::int32_t FreeGemsCoreLoopsLeft() const { return m_nFreeGemsCoreLoopsLeft; }
        void SetFreeGemsCoreLoopsLeft(std::int32_t value) { m_nFreeGemsCoreLoopsLeft = value; }
        std::int32_t FreeGemsCoreLoopsTarget() const { return m_nFreeGemsCoreLoopsTarget; }
        void SetFreeGemsCoreLoopsTarget(std::int32_t value) { m_nFreeGemsCoreLoopsTarget = value; }
        std::int32_t InterstitialsCoreLoops() const { return m_nInterstitialCoreLoops; }
        void SetInterstitialsCoreLoops(std::int32_t value) { m_nInterstitialCoreLoops = value; }

        // Counters and all three copies back to their defaults; the session count is kept.
        void ResetToDefault();
        void FixSaveData() {}

    private:
        float* TempEntry(int stat);
        void AddTempToSaved();
    };

    const serialization::BoundType& PayloadType() const override { return cSaveDataStats::StaticType(); }

    void Awake() override;
    void AfterLoad() override { GetSaveData().ResetTempStats(true); }
    void BeforeDelete() override { GetSaveData().ResetToDefault(); }
    void AfterDelete() override;
    void BeforeSave() override {}
    void ObjectToSaveData(std::unique_ptr<cSaveData> obj) override { m_SaveData = std::move(obj); }

    cSaveDataStats& GetSaveData() const { return static_cast<cSaveDataStats&>(*m_SaveData); }
    void SetTempStat(int stat, float value, bool bOverwriteSaveData) {
        GetSaveData().SetTempStat(stat, value, bOverwriteSaveData);
    }
    void SetTempStat(int stat, std::int32_t value, bool bOverwriteSaveData) {
        GetSaveData().SetTempStat(stat, value, bOverwriteSaveData);
    }
    void IncreaseTempStat(int stat, float increaseValue) { GetSaveData().IncreaseTempStat(stat, increaseValue); }
    void IncreaseTempStat(int stat, std::int32_t increaseValue) { GetSaveData().IncreaseTempStat(stat, increaseValue); }
    std::int32_t GetStatAsInt(int stat, int statType) const { return GetSaveData().GetStatAsInt(stat, statType); }
    float GetStatAsFloat(int stat, int statType) const { return GetSaveData().GetStatAsFloat(stat, statType); }
    std::int32_t GetNumberOfCompletedRuns() const { return GetSaveData().GetNumberOfCompletedRuns(); }
    void ResetTempStats() { GetSaveData().ResetTempStats(false); }
    void CommitStatsToSaveData() { GetSaveData().CommitStatsToSaveData(); }
    void CommitStatsToSaveDataWithAchievements() { GetSaveData().CommitStatsToSaveDataWithAchievements(); }
};
