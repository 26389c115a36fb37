// Small string helpers shared by the game's code.
#pragma once

#include <string>
#include <string_view>

class ExtensionMethods {
public:
    // Empties the builder; a missing builder is left alone.
    static void Clear(std::string* sb);
    // The text unchanged when it has at most `maxLen` characters, else its first `maxLen`
    // characters (whole UTF-8 characters, never part of one). std::out_of_range for a negative
    // `maxLen` when the text is not empty.
    static std::string Truncate(std::string_view value, int maxLen);
};
