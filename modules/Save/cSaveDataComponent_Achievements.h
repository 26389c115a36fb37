// The player's achievement progress in per cent, handed to the platform game services: changed
// progress when asked to submit, and every achievement past 1 per cent after each completed run.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "modules/Save/cSaveDataComponent.h"

namespace Varnel::SaveData {

class cSaveDataComponent_Achievements : public cSaveDataComponent {
public:
    class cAchievements {
    public:
        enum eAchievements : int {
            COLLEGERUNNER = 0,
            PROFESSIONALRUNNER = 1,
            SUPERSTAR = 2,
            ONFIRE = 3,
            NEWFRIENDS = 4,
            OOHSHINY = 5,
            DIZZY = 6,
            ROOKIE = 7,
            FEATUREBACK = 8,
            LEGENDARY = 9,
            LOCATION = 10,
            ACHIEVEMENT_COUNT = 11,
        };
        // The game services' identifiers in achievement order, then "invalid".
        static const std::array<std::string, ACHIEVEMENT_COUNT + 1> achievementIDs_google;
        static const std::array<std::string, ACHIEVEMENT_COUNT + 1>& achievementIDs() { return achievementIDs_google; }
    };

    class cSaveDataAchievements : public cSaveData {
    public:
        static constexpr int kNumProgressEntries = 128;

        // Per cent, 0 to 100; only the first 11 entries are used.
        std::vector<float> m_AchievementProgressData;

        static std::unique_ptr<cSaveDataAchievements> Create();

        static const serialization::BoundType& StaticType();
        const serialization::BoundType& Type() const override { return StaticType(); }
        serialization::Node& WriteGraph(serialization::Graph& graph) const override;
        static std::unique_ptr<cSaveDataAchievements> FromGraph(const serialization::Node& node);
    };

    const serialization::BoundType& PayloadType() const override { return cSaveDataAchievements::StaticType(); }

    void Awake() override;
    void ObjectToSaveData(std::unique_ptr<cSaveData> obj) override { m_SaveData = std::move(obj); }

    // Stores the fraction as per cent, clamped to 0..100; true when the stored value changed. An
    // achievement outside the list changes nothing.
    bool SetAchievementProgress(int achievement, float progress, bool forceSubmit);
    // Sends every changed achievement and clears its mark.
    void SubmitAchievements();
    // Sends every achievement at 1 per cent or more; the marks stay.
    void ResubmitCompletedAchievements();

    cSaveDataAchievements& GetSaveData() const { return static_cast<cSaveDataAchievements&>(*m_SaveData); }
    // Creates a default payload when there is none.
    void Load();

private:
    std::array<bool, cAchievements::ACHIEVEMENT_COUNT> m_bAchievementChanged{};
};

}  // namespace Varnel::SaveData
