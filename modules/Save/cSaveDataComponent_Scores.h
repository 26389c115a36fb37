// A copy of the local player's best score on every leaderboard and of the highest level, so that
// the social-player registry, which holds them while the game runs, gets them back at start-up.
// Scores read before the registry exists are kept and handed over when it appears.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/Save/cSaveDataComponent.h"

namespace Varnel::SaveData {

class cSaveDataComponent_Scores : public cSaveDataComponent {
public:
    class cSaveDataScores : public cSaveData {
    public:
        static constexpr int m_MaxNumLeaderboards = 1000;

        // By the index of the board in the registry's board list.
        std::vector<std::int32_t> m_Scores;
        std::int32_t m_HighestLevel = 0;

        static std::unique_ptr<cSaveDataScores> Create();

        static const serialization::BoundType& StaticType();
        const serialization::BoundType& Type() const override { return StaticType(); }
        serialization::Node& WriteGraph(serialization::Graph& graph) const override;
        static std::unique_ptr<cSaveDataScores> FromGraph(const serialization::Node& node);

        // From the registry's local player: the best of every board, then the highest level (0
        // without a registry or local player).
        void UpdateHighscores();
        void UpdateSocialData();
        // To the registry's local player: every board's saved best, then the highest level if larger.
        void LoadSocialPlayerHighscores();
        void LoadSocialData();
        // 1000 zero scores, highest level 0.
        void ResetToDefault();

    private:
        // A list shorter than the registry's board list grows with zeros.
        void GrowToBoards(std::size_t boards);
    };

    const serialization::BoundType& PayloadType() const override { return cSaveDataScores::StaticType(); }

    void Awake() override;
    void Update() override;
    void FileNotFound() override;
    void BeforeSave() override;
    void AfterLoad() override;
    void AfterDelete() override;
    void ObjectToSaveData(std::unique_ptr<cSaveData> obj) override { m_SaveData = std::move(obj); }

    cSaveDataScores& GetSaveData() const { return static_cast<cSaveDataScores&>(*m_SaveData); }

private:
    // Hands loaded scores to the registry once it and its local player exist; true when done.
    bool HandOverLoadedScores();

    bool m_LoadedScoresPending = false;
};

}  // namespace Varnel::SaveData
