// Stand-in: the rules of the rate-me prompt, holding only the extra condition that gameplay marks
// (a good recent experience).
#pragma once

class cRateMeRules {
public:
    bool m_PassedAdditionalConditions = false;
};
