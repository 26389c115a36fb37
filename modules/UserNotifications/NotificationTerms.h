// Notification texts are localisation terms: a term reads as its translation, and a text that is
// no term reads as itself.
#pragma once

#include <string>

class NotificationTerms {
public:
    static std::string Resolve(const std::string& term);
};
