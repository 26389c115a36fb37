// Tells the share texts the game's last awards: the stadium's and the character's names, while their
// managers live.
#include "framework/Runtime/Main.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cStadiumManager.h"
#include "modules/Helpers/ShareSubjects.h"

namespace {
const bool g_registered = ShareSubjects::SetSource({
    .lastAwardedStadiumName = []() -> std::optional<std::string> {
        const cStadiumManager* stadiums = Main::StadiumManager.get();
        const auto stadium = stadiums ? stadiums->GetLastAwardedStadium() : nullptr;
        if (!stadium) return std::nullopt;
        return stadiums->GetStadiumName(stadium->m_SoomlaID);
    },
    .lastAwardedCharacterName = []() -> std::optional<std::string> {
        const cCharacterManager* characters = Main::CharacterManager.get();
        if (!characters || !characters->LastAwardedCharacter()) return std::nullopt;
        return characters->GetCharacterName(characters->LastAwardedCharacter()->m_SoomlaID);
    },
});
}  // namespace
