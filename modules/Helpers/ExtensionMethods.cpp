/*
 * Clears strings and cuts UTF-8 text at character boundaries.
 */
#include "modules/Helpers/ExtensionMethods.h"

#include <stdexcept>

void ExtensionMethods::Clear(std::string* sb) {
    if (sb) sb->clear();
}

std::string ExtensionMethods::Truncate(std::string_view value, int maxLen) {
    // Tested before the length, so empty text never throws.
    if (value.empty()) return {};
    if (maxLen < 0) throw std::out_of_range("Length cannot be less than zero.");
    std::size_t pos = 0;
    for (int chars = 0; chars < maxLen && pos < value.size(); ++chars) {
        // Steps past the lead byte, then its continuation bytes (10xxxxxx), so a two-byte "é"
        // counts once.
        ++pos;
        while (pos < value.size() && (static_cast<unsigned char>(value[pos]) & 0xC0) == 0x80) ++pos;
    }
    return std::string(value.substr(0, pos));
}
