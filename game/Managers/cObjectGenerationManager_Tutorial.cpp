// Object generation's scripted tutorial: the first runs play a fixed list of gaps, sets and pop-up
// markers instead of the weighted draws, and the knockout pop-up shows once per application run.
#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/UI/cFTUEPopupScreen.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/StaticReset.h"

namespace {

// Held outside the component, so a new manager still sees that the pop-up was shown.
bool g_bHaveShownKnockout = false;
const bool g_reset = engine::StaticReset::Register([] { g_bHaveShownKnockout = false; });

constexpr std::int32_t kHowToPlayPopup = 20;
constexpr std::int32_t kHowToPlayMarkerAhead = 26;
constexpr std::int32_t kKnockoutPopup = 21;

}  // namespace

bool cObjectGenerationManager::HaveShownKnockout() { return g_bHaveShownKnockout; }

// Plays at most one entry per call, from the first run in m_FTUERuns. The index is raised before
// the entry is read, so it names the entry played last, and the run is over once it equals the
// last index.
void cObjectGenerationManager::TrySpawnFTUESet(std::int32_t z) {
    if (m_FTUERuns.empty() || z < m_nNextEligibleSpawnPosition) return;
    cFTUERun& run = m_FTUERuns.front();
    const auto last = static_cast<std::int32_t>(run.m_FTUESets.size()) - 1;
    if (run.m_nCurrentFTUESet >= last) return;
    ++run.m_nCurrentFTUESet;
    const cFTUESet& entry = run.m_FTUESets[static_cast<std::size_t>(run.m_nCurrentFTUESet)];
    switch (entry.m_SetType) {
        case eFTUESets::NONE:
        // A gap places nothing and only holds the script back: a value of 15 at z 40 lets the next
        // entry play from 55.
        case eFTUESets::COUNT: m_nNextEligibleSpawnPosition = z + entry.m_nValue; break;
        case eFTUESets::SET:
        case eFTUESets::CHARGING_SET: {
            // The script counts sets from 1, so value 3 is m_Sets[2]. The next entry waits for the
            // set's row count in units; an index outside the list counts as depth 0 and causes no
            // wait.
            const std::int32_t index = entry.m_nValue - 1;
            SpawnSet(index, z, entry.m_SetType == eFTUESets::CHARGING_SET);
            const std::int32_t depth = index >= 0 && index < static_cast<std::int32_t>(m_Sets.size())
                                           ? m_Sets[static_cast<std::size_t>(index)].m_nRowCount
                                           : 0;
            m_nNextEligibleSpawnPosition = z + depth;
            break;
        }
        case eFTUESets::POPUP: {
            // The marker is spawned without its number, so only the queue's order ties the two
            // together. The next eligible position is left alone, so the following entry can play
            // on the very next call.
            m_FTUEPopups.push_back(entry.m_nValue);
            const std::int32_t ahead =
                entry.m_nValue == kHowToPlayPopup ? kHowToPlayMarkerAhead : m_nSpawnUnitsInFrontOfPlayer;
            Spawn(eObjectTypes::FTUE_POPUP_TRIGGERS, {0, 0, static_cast<float>(z + ahead)});
            break;
        }
    }
    if (run.m_nCurrentFTUESet == last) m_nFTUEEndPosition = z;
}

void cObjectGenerationManager::SetFTUEComplete() {
    if (m_bFTUEComplete) return;
    m_bFTUEComplete = true;
    SetEnabled(true);
    if (Main::UIManager) Main::UIManager->ShowPage(cPage::ePage::GAMEPLAY_SCREEN);
    if (Main::SaveDataComponentPlayer) Main::SaveDataComponentPlayer->GetSaveData().SetFTUERunsComplete(true);
}

void cObjectGenerationManager::ShowNextFTUEPopup() {
    if (m_FTUEPopups.empty()) return;
    const std::int32_t popup = m_FTUEPopups.front();
    m_FTUEPopups.pop_front();
    if (Main::UIManager) Main::UIManager->ShowPage(cPage::ePage::FTUE_POPUP_SCREEN);
    if (Main::GameManager && Main::GameManager->m_GameplayFTUEScreen)
        Main::GameManager->m_GameplayFTUEScreen->Setup(popup);
}

void cObjectGenerationManager::DefenderKnockout() {
    if (m_bFTUEComplete || g_bHaveShownKnockout) return;
    // Set before the delay, so a second knockout within the 0.1 seconds does not schedule the
    // pop-up again. The number is passed directly, leaving m_FTUEPopups untouched.
    g_bHaveShownKnockout = true;
    Invoke(
        "ShowKnockoutPopup",
        [] {
            if (Main::UIManager) Main::UIManager->ShowPage(cPage::ePage::FTUE_POPUP_SCREEN);
            if (Main::GameManager && Main::GameManager->m_GameplayFTUEScreen)
                Main::GameManager->m_GameplayFTUEScreen->Setup(kKnockoutPopup);
        },
        0.1f);
}
