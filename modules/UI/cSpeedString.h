// A growable character buffer for texts rebuilt every frame: appends write into the buffer,
// integers are written without an intermediate string, and the text object is built only when
// asked for after a change, so a warm buffer allocates nothing.
#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class cSpeedString {
public:
    explicit cSpeedString(int capacity);

    // Length 0; the cached text is no longer valid.
    cSpeedString& Clear();
    cSpeedString& Append(std::string_view text);
    cSpeedString& Append(const std::string& text) { return Append(std::string_view(text)); }
    cSpeedString& Append(const char* text) { return Append(std::string_view(text ? text : "")); }
    cSpeedString& Append(char c);
    // "-" for a negative number, then the decimal digits.
    cSpeedString& Append(std::int32_t number);
    // As Append(number), with `separator` between groups of three digits counted from the right.
    cSpeedString& Append(std::int32_t number, char separator);
    // Any other value: its text (ToString() for objects that have one, "True" or "False" for a
    // truth value, else the standard text of the number).
    template <typename T>
    requires(!std::convertible_to<T, std::string_view> && !std::same_as<T, char> &&
             !std::same_as<T, std::int32_t>) cSpeedString& Append(const T& value) {
        return Append(std::string_view(TextOf(value)));
    }

    // Clear, then append each value in order. A single string is kept as the cached text as well.
    void Set(const std::string& text);
    template <typename... Ts>
    void Set(const Ts&... values) {
        Clear();
        (Append(values), ...);
    }

    // Replaces every occurrence of `oldStr`, scanning left to right without overlaps; an empty
    // `newStr` deletes. An empty buffer or an empty `oldStr` changes nothing.
    cSpeedString& Replace(std::string_view oldStr, std::string_view newStr);

    // The buffer's text, built once per change.
    const std::string& ToString();
    int Length() const { return m_bufferPos; }
    bool IsEmpty() const { return m_bufferPos == 0; }
    int Capacity() const { return m_charsCapacity; }

    // True, and remembers the value, when it differs from the value remembered last.
    bool IsModified(std::int32_t value);
    template <typename T>
    bool IsModified(const T& value) {
        if (const T* last = std::any_cast<T>(&m_valueControl); last && *last == value) return false;
        m_valueControl = value;
        return true;
    }

private:
    template <typename T>
    static std::string TextOf(const T& value) {
        if constexpr (requires { value.ToString(); }) return value.ToString();
        else if constexpr (std::same_as<T, bool>) return value ? "True" : "False";
        else return std::to_string(value);
    }
    // Makes room for `n` more characters: max(capacity + n, 2 × capacity).
    void ReallocateIFN(int n);
    // Writes the digits of `number`, lowest first, then reverses them in place.
    cSpeedString& AppendDigits(std::int32_t number, char separator, bool grouped);
    void Changed() { m_isStringGenerated = false; }

    std::string m_stringGenerated;
    bool m_isStringGenerated = false;
    std::vector<char> m_buffer;
    int m_bufferPos = 0;
    int m_charsCapacity = 0;
    std::vector<char> m_replacement;
    std::any m_valueControl;
    std::int32_t m_valueControlInt = INT32_MIN;
};
