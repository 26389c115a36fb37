/*
 * Registers the object with the game manager and copies the saved high score into its text mesh.
 * Awake must take the text before it refreshes, because RefreshText returns without a change while
 * the text or the player save is absent.
 */
#include "game/UI/cScoreboardHighScore.h"

#include <string>

#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextMesh.h"

void cScoreboardHighScore::Awake() {
    if (Main::GameManager) Main::GameManager->m_ScoreboardHighscore = this;
    m_Text = gameObject().GetComponent<engine::TextMesh>();
    RefreshText();
}

void cScoreboardHighScore::RefreshText() {
    if (!m_Text || !Main::SaveDataComponentPlayer) return;
    m_Text->text = std::to_string(Main::SaveDataComponentPlayer->GetSaveData().GetHighScore());
}
