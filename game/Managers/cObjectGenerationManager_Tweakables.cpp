// Object generation's keys of the "tweakables" document: the chances and cool-downs per difficulty,
// the level plan, the defenders' speeds and the sets' weights. A list is checked whole before any of
// it is used, so a bad one leaves the values in use as they are.
#include <algorithm>

#include "framework/RemoteData/cRemoteData.h"
#include "game/Managers/TweakablesText.h"
#include "game/Managers/cObjectGenerationManager.h"

using Kelvane::RemoteData::cRemoteData;

namespace {

// Highest weight accepted for defender speeds and sets: 10000 passes, 10001 refuses the whole
// list. The log messages spell the number out, so change them with it.
constexpr std::int32_t kMaxWeight = 10000;

// Indexed by the numeric value of eDifficulties, so the order must follow the enum and a new
// difficulty needs its prefix here. Index 4 gives keys such as veryHardDifficultySpawnChance.
const char* const kDifficultyPrefixes[] = {"tutorial", "easy", "medium", "hard", "veryHard", "impossible"};

}  // namespace

void cObjectGenerationManager::onRemoteDataProcessed(cRemoteData& data, const std::string& name) {
    if (name != TweakablesText::kDataSetName) return;
    ApplyTweakables(data);
}

void cObjectGenerationManager::ApplyTweakables(cRemoteData& data) {
    TweakablesText text(data);
    text.KeepLastGoodValuesIn(data);
    using T = TweakablesText;

    for (int d = 0; d < static_cast<int>(eDifficulties::COUNT); ++d) {
        // The lookup holds its own copies of the settings, so the changes land there and not in
        // m_DifficultySettings. A difficulty without an entry is skipped, not created.
        auto it = m_DifficultySettingLookup.find(static_cast<eDifficulties>(d));
        if (it == m_DifficultySettingLookup.end()) continue;
        sDifficultySettings& settings = it->second;
        const std::string prefix = kDifficultyPrefixes[d];
        text.Int(prefix + "DifficultySpawnChance", settings.m_nSetSpawnChance, 0, 100);
        text.Int(prefix + "DifficultyChargeChance", settings.m_nChargeChance, 0, 100);
        text.Int(prefix + "DifficultySetCooldownUnits", settings.m_nSetSpawnCooldownUnits, 0);
        // The bags hold flags counted out from the chances, so a new chance reaches the draws only
        // through a rebuild: 30 means 30 true flags in 100.
        settings.BuildBags();
    }
    text.Int("lowerDifficultyRuns", m_nLowerDifficultyRuns, 0);

    // Pairs of (difficulty, length of that level in units).
    if (const auto values = text.Ints("difficultyLevels", 2)) {
        std::vector<sDifficultyLevel> levels;
        bool valid = true;
        for (std::size_t i = 0; i < values->size(); i += 2) {
            const int difficulty = (*values)[i];
            // One bad difficulty refuses the whole plan. The loop still runs on, but the list it
            // fills is then dropped and the current levels stay.
            if (difficulty < 0 || difficulty >= static_cast<int>(eDifficulties::COUNT)) valid = false;
            levels.push_back({static_cast<eDifficulties>(difficulty), (*values)[i + 1]});
        }
        if (!valid) T::LogMalformed("difficultyLevels", "a difficulty outside 0..5");
        else {
            m_DifficultyLevels = std::move(levels);
            m_nFinalDifficultyLevelIndex = static_cast<std::int32_t>(m_DifficultyLevels.size()) - 1;
            // A shorter plan may end before the level in use: at index 4, a new plan of three
            // levels has final index 2, so the current level becomes 2.
            m_nCurrentDifficultyLevel = std::clamp(m_nCurrentDifficultyLevel, 0, m_nFinalDifficultyLevelIndex);
        }
    }

    text.Int("individualSetCooldown", m_IndividualSetCooldownUnits, 0);
    text.Int("chargerLaneSpace", m_nUnitsToSpawnCharger, 0);

    if (const auto values = text.Ints("chargerSpeedRange")) {
        if (values->size() != 2) T::LogMalformed("chargerSpeedRange", "not two whole numbers");
        else
            m_fChargerSpeedRange = {static_cast<float>(std::min((*values)[0], (*values)[1])),
                                    static_cast<float>(std::max((*values)[0], (*values)[1]))};
    }

    // Pairs of (running speed, weight).
    if (const auto values = text.Ints("defenderSpeeds", 2)) {
        std::vector<engine::Vector2> speeds;
        bool anyPositive = false, tooHeavy = false;
        for (std::size_t i = 0; i < values->size(); i += 2) {
            const int weight = (*values)[i + 1];
            // Single weights may be zero, but at least one must be positive, or the weighted draw
            // would have nothing to pick.
            anyPositive = anyPositive || weight > 0;
            tooHeavy = tooHeavy || weight > kMaxWeight;
            speeds.push_back({static_cast<float>((*values)[i]), static_cast<float>(weight)});
        }
        if (tooHeavy) T::LogMalformed("defenderSpeeds", "a weight above 10000");
        else if (!anyPositive) T::LogMalformed("defenderSpeeds", "no positive weight");
        else {
            m_DefenderSpeeds = std::move(speeds);
            // The bag is built from the list's weights, so the two must change together.
            BuildDefenderSpeedBag();
        }
    }

    // Rows of set index (from 1), weight, speed level, may carry a charger, charger sets only.
    using N = T::eNumber;
    if (const auto rows = text.Rows("sets", {N::WHOLE, N::WHOLE, N::WHOLE, N::WHOLE, N::WHOLE})) {
        // Rows are applied to a copy, so a fault in a later row also discards the earlier ones.
        // Sets without a row keep their values, and if a set is listed twice the last row wins.
        std::vector<cSet> sets = m_Sets;
        std::string fault;
        for (const std::vector<double>& row : *rows) {
            const auto index = static_cast<int>(row[0]);
            const auto weight = static_cast<std::int32_t>(row[1]);
            if (index < 1 || index > static_cast<int>(sets.size())) {
                fault = "set " + std::to_string(index) + " does not exist";
                break;
            }
            if (weight > kMaxWeight) {
                fault = "a weight above 10000";
                break;
            }
            // The row 3, 5, 2, 1, 0 gives sets[2] weight 5, locks it to speed level 2, lets it
            // carry a charger and leaves it open to ordinary draws. A flag other than 1 counts as
            // false. The cells and row count are not changed here.
            cSet& set = sets[static_cast<std::size_t>(index - 1)];
            set.m_nWeighting = weight;
            set.m_nLockedToSpeedLevel = static_cast<std::int32_t>(row[2]);
            set.m_bAllowCharge = row[3] == 1;
            set.m_bChargeOnly = row[4] == 1;
        }
        // Checked over the full merged list, so a set without a row can supply the positive
        // weight. Charger-only sets do not count, however heavy they are.
        const bool anyPositive =
            std::any_of(sets.begin(), sets.end(), [](const cSet& s) { return !s.m_bChargeOnly && s.m_nWeighting > 0; });
        if (fault.empty() && !anyPositive) fault = "no positive weight";
        if (!fault.empty()) T::LogMalformed("sets", fault);
        else {
            m_Sets = std::move(sets);
            BuildSetBags();
        }
    }
}
