#include "modules/VurnAppPlugin/SystemTerms.h"

#include "platform/localization/LocalizationManager.h"

namespace Varnel {

using platform::LocalizationManager;

std::optional<std::string> SystemTerms::Translation(const std::string& term, const std::string& languageCode) {
    if (auto text = LocalizationManager::FindTranslation(term, languageCode)) return text;
    return LocalizationManager::FindTranslation(term, "en");
}

// The name stays readable when the table cannot be read.
std::string SystemTerms::AppName(const std::string& languageCode) {
    return Translation("App_Name", languageCode).value_or("Running Back");
}

}  // namespace Varnel
