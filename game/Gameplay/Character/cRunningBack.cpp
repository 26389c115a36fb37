#include "game/Gameplay/Character/cRunningBack.h"

void cRunningBack::ResetPlayer(bool /*titleScreen*/) {
    if (m_bPlayerReset) return;
    m_Running = false;
    m_bPlayerReset = true;
}

void cRunningBack::SetPlayerRotation(bool /*title*/) {}

void cRunningBack::StartRunning() {
    m_Running = true;
    m_bPlayerReset = false;
}

void cRunningBack::ContinueRunning() { m_Running = true; }

bool cRunningBack::IsDead() const { return !m_bJumping; }
