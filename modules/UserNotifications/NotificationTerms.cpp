/*
 * Looks for the term in the current language and then in English, and asks for its translation
 * only when one of them has it.
 */
#include "modules/UserNotifications/NotificationTerms.h"

#include "platform/localization/LocalizationManager.h"

std::string NotificationTerms::Resolve(const std::string& term) {
    using platform::LocalizationManager;
    if (term.empty()) return term;
    if (!LocalizationManager::FindTranslation(term, LocalizationManager::CurrentLanguageCode()) &&
        !LocalizationManager::FindTranslation(term, "en"))
        return term;
    return LocalizationManager::GetTranslation(term);
}
