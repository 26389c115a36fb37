// The form in which a data source keeps its cached copy: one string as a byte count in 7-bit groups
// (low group first, the top bit of a byte saying another follows), then that many UTF-8 bytes.
#pragma once

#include <string>
#include <string_view>

namespace Kelvane::RemoteData {

class LengthPrefixedString {
public:
    // The prefixed form of `text`.
    static std::string Encode(std::string_view text);
    // The first string of `bytes`; bytes after it are ignored. Throws std::runtime_error when the
    // count is malformed (more than five groups, or above 2^31 - 1) or runs past the end.
    static std::string Decode(std::string_view bytes);
};

}  // namespace Kelvane::RemoteData
