// The accessors of the localisation terms. So far only the lookup by term, which gives the term
// itself until the terms and their translations arrive.
#pragma once

#include <string>

class ScriptLocalization {
public:
    static std::string Get(const std::string& term);
};
