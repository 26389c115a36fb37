#include "modules/Helpers/ShareSubjects.h"

#include <utility>

namespace {
// Set at static initialisation and never reset: it reads the registry, which resets itself.
ShareSubjects::Source& Installed() {
    static ShareSubjects::Source source;
    return source;
}

std::optional<std::string> Ask(const std::function<std::optional<std::string>()>& field) {
    return field ? field() : std::nullopt;
}
}  // namespace

bool ShareSubjects::SetSource(Source source) {
    Installed() = std::move(source);
    return true;
}

std::optional<std::string> ShareSubjects::LastAwardedStadiumName() { return Ask(Installed().lastAwardedStadiumName); }

std::optional<std::string> ShareSubjects::LastAwardedCharacterName() {
    return Ask(Installed().lastAwardedCharacterName);
}
