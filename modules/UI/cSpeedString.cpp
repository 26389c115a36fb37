/*
 * Keeps the text in a character vector whose size equals the capacity, with the write position
 * never beyond it. Every append first makes room, then writes and marks the cached string as
 * stale; ToString rebuilds that string only when it is stale. Replace builds its result in a
 * second buffer that is kept for reuse.
 */
#include "modules/UI/cSpeedString.h"

#include <algorithm>
#include <cstring>

cSpeedString::cSpeedString(int capacity)
    : m_buffer(static_cast<std::size_t>(std::max(capacity, 0))), m_charsCapacity(std::max(capacity, 0)) {}

void cSpeedString::ReallocateIFN(int n) {
    if (m_bufferPos + n <= m_charsCapacity) return;
    // With capacity 10, position 8 and 5 more characters, the new capacity is max(15, 20) = 20.
    // Adding n alone always suffices, because the position never exceeds the capacity.
    m_charsCapacity = std::max(m_charsCapacity + n, 2 * m_charsCapacity);
    m_buffer.resize(static_cast<std::size_t>(m_charsCapacity));
}

cSpeedString& cSpeedString::Clear() {
    m_bufferPos = 0;
    Changed();
    return *this;
}

cSpeedString& cSpeedString::Append(std::string_view text) {
    const int n = static_cast<int>(text.size());
    ReallocateIFN(n);
    // An empty view may carry a null pointer, which memcpy must not be given.
    if (n > 0) std::memcpy(m_buffer.data() + m_bufferPos, text.data(), text.size());
    m_bufferPos += n;
    Changed();
    return *this;
}

cSpeedString& cSpeedString::Append(char c) { return Append(std::string_view(&c, 1)); }

cSpeedString& cSpeedString::Append(std::int32_t number) {
    // A sign and ten digits take at most 11 characters; AppendDigits itself makes no room.
    ReallocateIFN(16);
    return AppendDigits(number, 0, false);
}

cSpeedString& cSpeedString::Append(std::int32_t number, char separator) {
    ReallocateIFN(21);
    return AppendDigits(number, separator, true);
}

cSpeedString& cSpeedString::AppendDigits(std::int32_t number, char separator, bool grouped) {
    char* out = m_buffer.data();
    if (number < 0) out[m_bufferPos++] = '-';
    // The magnitude in unsigned arithmetic, so the most negative number has one too.
    std::uint32_t magnitude = number < 0 ? 0u - static_cast<std::uint32_t>(number) : static_cast<std::uint32_t>(number);
    // Starts after the sign, so the reversal leaves the minus in front.
    const int start = m_bufferPos;
    int digits = 0;
    do {
        // For 1234567 with a comma the loop writes "765,432,1", which reverses to "1,234,567".
        if (grouped && digits > 0 && digits % 3 == 0) out[m_bufferPos++] = separator;
        out[m_bufferPos++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    std::reverse(out + start, out + m_bufferPos);
    Changed();
    return *this;
}

void cSpeedString::Set(const std::string& text) {
    Clear();
    Append(std::string_view(text));
    // Must follow Append, which marks the cached text as stale.
    m_stringGenerated = text;
    m_isStringGenerated = true;
}

cSpeedString& cSpeedString::Replace(std::string_view oldStr, std::string_view newStr) {
    if (m_bufferPos == 0 || oldStr.empty()) return *this;
    const std::string_view current(m_buffer.data(), static_cast<std::size_t>(m_bufferPos));
    // Without a match the cached string stays valid.
    if (current.find(oldStr) == std::string_view::npos) return *this;
    m_replacement.clear();
    std::size_t pos = 0;
    // Replacing "aa" by "b" in "aaa" gives "ba": the scan resumes after each match.
    while (pos < current.size()) {
        if (current.compare(pos, oldStr.size(), oldStr) == 0) {
            m_replacement.insert(m_replacement.end(), newStr.begin(), newStr.end());
            pos += oldStr.size();
        } else {
            m_replacement.push_back(current[pos++]);
        }
    }
    m_bufferPos = 0;
    return Append(std::string_view(m_replacement.data(), m_replacement.size()));
}

const std::string& cSpeedString::ToString() {
    if (!m_isStringGenerated) {
        m_stringGenerated.assign(m_buffer.data(), static_cast<std::size_t>(m_bufferPos));
        m_isStringGenerated = true;
    }
    return m_stringGenerated;
}

bool cSpeedString::IsModified(std::int32_t value) {
    // Integers are remembered apart from other types, so the two checks do not disturb each other.
    if (value == m_valueControlInt) return false;
    m_valueControlInt = value;
    return true;
}
