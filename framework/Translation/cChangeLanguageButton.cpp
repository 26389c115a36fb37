/*
 * Ties a button to one language code: Awake connects the click and checks the code against the
 * enabled languages, and each press then goes through ButtonPress.
 */
#include "framework/Translation/cChangeLanguageButton.h"

#include <algorithm>

#include "framework/Analytics/AbstractAnalyticsManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationManager.h"

using platform::LocalizationManager;

void cChangeLanguageButton::Awake() {
    m_ButtonComponent = gameObject().GetComponentInChildren<engine::Button>(true);
    if (m_ButtonComponent) m_Click = m_ButtonComponent->onClick.Connect([this] { ButtonPress(); });
    m_AvailableLanguageCodes = LocalizationManager::EnabledLanguageCodes();
    // Switches off the button's own object, which may be a child of this one; without a button
    // there is nothing to hide.
    if (std::find(m_AvailableLanguageCodes.begin(), m_AvailableLanguageCodes.end(), m_LanguageCode) ==
            m_AvailableLanguageCodes.end() &&
        m_ButtonComponent)
        m_ButtonComponent->gameObject().SetActive(false);
}

bool cChangeLanguageButton::IsCurrentLanguage() const {
    return LocalizationManager::CurrentLanguageCode() == m_LanguageCode;
}

void cChangeLanguageButton::ButtonPress() {
    // Pressing the current language's button stops here, so no language change is logged for it.
    if (IsCurrentLanguage()) return;
    LocalizationManager::SetCurrentLanguageCode(m_LanguageCode);
    // The language is already set by now, so a missing analytics manager only skips the log.
    if (auto* analytics = Kelvane::Analytics::AbstractAnalyticsManager::Instance()) analytics->LogSetLanguageChange();
}
