/*
 * Answers a term lookup by passing the term straight to platform::LocalizationManager.
 */
#include "localisation/ScriptLocalization.h"

#include "platform/localization/LocalizationManager.h"

std::string ScriptLocalization::Get(const std::string& term) {
    return platform::LocalizationManager::GetTranslation(term);
}
