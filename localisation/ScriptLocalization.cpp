#include "localisation/ScriptLocalization.h"

std::string ScriptLocalization::Get(const std::string& term) { return term; }
