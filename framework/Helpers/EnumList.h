// One list per named enum: the enumerators and their names are expanded from the same X-macro list,
// so an id can never be paired with another id's name. A list is a macro `LIST(X)` whose entries are
// `X(name, value)`, with the values 0, 1, 2... in list order so that the name table is indexed by value.
#pragma once

#include <cstddef>
#include <cstdint>

// What one entry expands to: an enumerator, its name, its value.
#define RB_ENUM_LIST_ENTRY(name, value) name = value,
#define RB_ENUM_LIST_NAME(name, value) #name,
#define RB_ENUM_LIST_VALUE(name, value) value,

namespace EnumList {

// True when the values run 0, 1, 2... in order, so the i-th name belongs to value i.
template <std::size_t N>
constexpr bool IsSequential(const std::int32_t (&values)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] != static_cast<std::int32_t>(i)) return false;
    return true;
}

}  // namespace EnumList
