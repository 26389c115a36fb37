// Feeds arbitrary bytes to the decoder of a data source's cached copy (a user can change the file).
// A malformed count may only be refused with std::runtime_error; a string it accepts is one that
// the bytes hold after the count, and it encodes and decodes again to itself.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/RemoteData/LengthPrefixedString.h"

using Kelvane::RemoteData::LengthPrefixedString;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text;
    try {
        text = LengthPrefixedString::Decode(bytes);
    } catch (const std::runtime_error&) {
        return 0;
    }
    // The count ends at the first byte without its top bit, and the string follows it at once.
    std::size_t prefix = 1;
    while ((data[prefix - 1] & 0x80) != 0) ++prefix;
    if (prefix > 5 || bytes.substr(prefix, text.size()) != text) std::abort();
    if (LengthPrefixedString::Decode(LengthPrefixedString::Encode(text)) != text) std::abort();
    return 0;
}
