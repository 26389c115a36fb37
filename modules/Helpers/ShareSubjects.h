// What a share text names of the game's awards, which the game owns: the last stadium and the last
// character awarded. The game installs its answers once, from a static initialiser; without them (or
// without an award) each reads empty.
#pragma once

#include <functional>
#include <optional>
#include <string>

class ShareSubjects {
public:
    struct Source {
        std::function<std::optional<std::string>()> lastAwardedStadiumName;
        std::function<std::optional<std::string>()> lastAwardedCharacterName;
    };
    // Returns true so that it can initialise a static.
    static bool SetSource(Source source);

    static std::optional<std::string> LastAwardedStadiumName();
    static std::optional<std::string> LastAwardedCharacterName();
};
