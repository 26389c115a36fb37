#include "game/Gameplay/cCamera.h"

void cCamera::ResetCamera(eCamState state) { m_CamState = state; }

void cCamera::PlayerDied() { m_CamState = eCamState::DEATH; }
