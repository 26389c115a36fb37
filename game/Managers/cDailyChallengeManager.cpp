#include "game/Managers/cDailyChallengeManager.h"

#include "framework/Runtime/Main.h"

void cDailyChallengeManager::Awake() { Main::DailyChallengeManager = this; }

bool cDailyChallengeManager::IncreaseChallengeData(eChallengeTypes /*type*/) { return false; }

bool cDailyChallengeManager::DisplayDailyChallengeScreen() { return m_bDisplayAtNextRequest; }

bool cDailyChallengeManager::GetRunChallengeData() { return m_bHasChallenges && m_bRunMadeProgress; }

bool cDailyChallengeManager::RewardWaitingToBeCollected() const { return m_bRewardWaiting; }

bool cDailyChallengeManager::HasChallenges() const { return m_bHasChallenges; }
