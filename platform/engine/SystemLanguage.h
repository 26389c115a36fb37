// The device's language as the engine reports it: an English name such as "English" or "German",
// from the process locale ($LC_ALL, else $LANG); "Unknown" when neither names a known language.
#pragma once

#include <string>

namespace engine {

std::string SystemLanguage();
// The English name of a language code ("de" -> "German"); "Unknown" for a code it does not know.
std::string LanguageName(const std::string& code);

}  // namespace engine
