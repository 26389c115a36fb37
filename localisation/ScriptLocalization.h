// Stand-in: the accessors of the localisation terms, with only the lookup by term, which answers
// the term itself; there are no translations.
#pragma once

#include <string>

class ScriptLocalization {
public:
    static std::string Get(const std::string& term);
};
