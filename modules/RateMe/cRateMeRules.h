// The rules of the rate-me prompt; gameplay marks the extra condition (a good recent experience).
#pragma once

class cRateMeRules {
public:
    bool m_PassedAdditionalConditions = false;
};
