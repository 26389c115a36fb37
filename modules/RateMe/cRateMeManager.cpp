#include "modules/RateMe/cRateMeManager.h"

#include "framework/Runtime/Main.h"

void cRateMeManager::Awake() { Main::RateMeManager = this; }

bool cRateMeManager::CanShowRateMePopup() const { return m_bForceRateMe; }

bool cRateMeManager::TryShowRateMePopupAndClearConditions() {
    const bool show = m_bForceRateMe;
    m_bForceRateMe = false;
    if (show) m_RateMeRules.m_PassedAdditionalConditions = false;
    return show;
}

void cRateMeManager::PlayerResponse_DoRateMe() { m_Status = eRateMeStatus::RATED; }

void cRateMeManager::PlayerResponse_DontRateMe() { m_Status = eRateMeStatus::DENIED; }
