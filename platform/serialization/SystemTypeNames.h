// The stream names of the platform classes that payloads use: the core library's qualifier and
// the generic list, key-value pair and equality comparer spelled as the binary formatter does.
#pragma once

#include <string>
#include <string_view>

namespace serialization {

class SystemTypeNames {
public:
    static constexpr std::string_view kCoreLibrary =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    static constexpr std::string_view kString = "System.String";
    static constexpr std::string_view kInt32 = "System.Int32";

    // "System.Collections.Generic.List`1[[System.Int32, mscorlib, ...]]"
    static std::string ListOf(std::string_view element);
    static std::string KeyValuePairOf(std::string_view key, std::string_view value);
    static std::string EqualityComparerOf(std::string_view key);

private:
    static std::string Argument(std::string_view type);
};

}  // namespace serialization
