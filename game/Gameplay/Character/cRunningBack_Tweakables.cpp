// The running back's key of the "tweakables" document: its speed levels.
#include <algorithm>

#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Managers/TweakablesText.h"

using Kelvane::RemoteData::cRemoteData;

void cRunningBack::OnRemoteDataProcessed(cRemoteData& data, const std::string& name) {
    if (name == TweakablesText::kDataSetName) ApplyTweakables(data);
}

void cRunningBack::ApplyTweakables(cRemoteData& data) {
    using N = TweakablesText::eNumber;
    TweakablesText text(data);
    text.KeepLastGoodValuesIn(data);
    // Level index, maximum speed, seconds to maximum speed, start distance.
    const auto rows = text.Rows("playerSpeedLevels", {N::WHOLE, N::DECIMAL, N::DECIMAL, N::WHOLE});
    if (!rows) return;
    // The rows are checked as a whole first, so a bad row never leaves a half-applied table.
    std::vector<sSpeedLevel> levels = m_RunningSpeedLevels;
    for (const std::vector<double>& row : *rows) {
        const auto index = static_cast<int>(row[0]);
        if (index < 0 || index > static_cast<int>(levels.size()))
            return TweakablesText::LogMalformed("playerSpeedLevels",
                                                "level " + std::to_string(index) + " beyond the next free level");
        if (index == static_cast<int>(levels.size())) {
            sSpeedLevel added;
            added.m_AccelerationCurve = m_DefaultAccelerationCurve;
            levels.push_back(added);
        }
        sSpeedLevel& level = levels[static_cast<std::size_t>(index)];
        level.m_fMaxSpeed = static_cast<float>(row[1]);
        level.m_fTimeToMaxSpeed = static_cast<float>(row[2]);
        level.m_nLevelStartDistance = static_cast<std::int32_t>(row[3]);
    }
    m_RunningSpeedLevels = std::move(levels);
    m_nFinalSpeedLevelIndex = static_cast<std::int32_t>(m_RunningSpeedLevels.size()) - 1;
    m_nCurrentSpeedLevel = std::clamp(m_nCurrentSpeedLevel, 0, std::max(m_nFinalSpeedLevelIndex, 0));
}
