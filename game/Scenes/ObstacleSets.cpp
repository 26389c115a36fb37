// The obstacle sets, written row by row from the nearest row out, six columns a row (x = -2 .. 3;
// the lanes are the middle two): '.' empty (a pickup may appear), 'D' a defender (a charger in a
// charging set, a training dummy in the tutorial), 'C' always a charger.
#include <string>
#include <vector>

#include "game/Managers/cObjectGenerationManager.h"
#include "game/Scenes/FieldData.h"

namespace {

using cSet = cObjectGenerationManager::cSet;

struct SetEntry {
    const char* rows;  // rows separated by '|'
    int weight;
    bool allowCharge;
    bool chargeOnly;
    int speedLevel;  // -1: any
};

cSet Make(const SetEntry& entry) {
    cSet set;
    set.m_SetObjects.clear();
    const std::string rows = entry.rows;
    for (char c : rows) {
        switch (c) {
            case '|': continue;
            case 'D': set.m_SetObjects.push_back(eObjectTypes::DEFENDER); break;
            case 'C': set.m_SetObjects.push_back(eObjectTypes::CHARGER); break;
            default: set.m_SetObjects.push_back(eObjectTypes::NONE); break;
        }
    }
    set.m_nRowCount = static_cast<std::int32_t>(set.m_SetObjects.size() / cObjectGenerationManager::kColumns);
    set.m_nWeighting = entry.weight;
    set.m_bAllowCharge = entry.allowCharge;
    set.m_bChargeOnly = entry.chargeOnly;
    set.m_nLockedToSpeedLevel = entry.speedLevel;
    return set;
}

// Sets 1 to 6 are the tutorial's (the script names them by number); their weight 0 keeps them out of
// the bags. The rest climb from single defenders to walls that only a spin or a well-timed lane
// change gets through; the heaviest are kept to the faster speed levels.
const SetEntry kSets[] = {
    // tutorial
    {"..D...", 0, false, false, -1},  // 1: lane 0 blocked: move right
    {"...D..", 0, false, false, -1},  // 2: lane 1 blocked: spin right into it
    {"...D..", 0, false, false, -1},  // 3: lane 1 blocked: move left
    {"..D...", 0, false, false, -1},  // 4: lane 0 blocked: spin left into it
    {"..DD..", 0, false, false, -1},  // 5: both lanes: jump
    {"...D..", 0, true, false, -1},   // 6: the first charger
    // single defenders
    {"..D...", 30, true, false, -1},
    {"...D..", 30, true, false, -1},
    {"..D...|......|......|...D..", 25, false, false, -1},
    {"...D..|......|......|..D...", 25, false, false, -1},
    {".D..D.", 20, false, false, -1},
    {"D.D...", 15, false, false, -1},
    {"...D.D", 15, false, false, -1},
    // pairs and gaps
    {"..D...|......|......|......|..D...", 18, false, false, -1},
    {"...D..|......|......|......|...D..", 18, false, false, -1},
    {"..D...|......|...D..", 16, false, false, -1},
    {"...D..|......|..D...", 16, false, false, -1},
    {"D.....|..D...|......|...D.D", 12, false, false, -1},
    {".....D|...D..|......|D.D...", 12, false, false, -1},
    // charging lines
    {"..D...", 10, false, true, -1},
    {"...D..", 10, false, true, -1},
    {"..D...|......|......|......|......|...D..", 6, false, true, -1},
    {"C.....|......|......|..D...", 8, false, false, -1},
    {".....C|......|......|...D..", 8, false, false, -1},
    // walls: both lanes taken, spin through one of them
    {"..DD..", 10, false, false, -1},
    {"..DD..|......|......|......|D....D", 8, false, false, -1},
    {".DDDD.", 6, false, false, 2},
    {".DDDD.", 6, false, false, 3},
    {"..D...|..D...|......|...D..|...D..", 8, false, false, -1},
    {"...D..|...D..|......|..D...|..D...", 8, false, false, -1},
    // zig-zags for the faster levels
    {"..D...|......|...D..|......|..D...|......|...D..", 7, true, false, 2},
    {"...D..|......|..D...|......|...D..|......|..D...", 7, true, false, 2},
    {"..D..D|......|D..D..|......|..D..D", 6, false, false, 3},
    {"D..D..|......|..D..D|......|D..D..", 6, false, false, 3},
    {"..DD..|......|......|.D..D.|......|......|..DD..", 5, false, false, 4},
    {"D.D..D|......|.D.D..|......|D..D.D", 5, true, false, 4},
    {"..D...|...D..|..D...|...D..", 4, false, false, 5},
    {".DDDD.|......|......|......|D.DD.D", 4, false, false, 5},
};

}  // namespace

void FillObstacleSets(cObjectGenerationManager& generation) {
    generation.m_Sets.clear();
    for (const SetEntry& entry : kSets) generation.m_Sets.push_back(Make(entry));
}
