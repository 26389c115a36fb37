/*
 * Checks the whole shape of a text by hand before std::from_chars converts it, so that input which
 * is only partly a number is refused instead of being read up to the first odd character. Each
 * parser trims, matches and returns an empty optional on failure, never a default value. The
 * checks compare plain ASCII characters and from_chars ignores the locale, which keeps the numbers
 * independent of the device's language.
 */
#include "framework/RemoteData/InvariantParse.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace Kelvane::RemoteData {

namespace {

// The range from tab to carriage return covers codes 9 to 13.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Splits off a leading sign; "+" is dropped because the number readers below do not take it.
std::string_view WithoutPlus(std::string_view text, bool& negative) {
    // Takes off one sign at most: "+-5" leaves "-5", which the digit checks then refuse.
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return text;
}

// digits [ "." digits ] [ ("e" | "E") [sign] digits ], with at least one digit in the mantissa.
bool IsDecimalNumber(std::string_view t) {
    // Digits on either side of the point are counted together, so "5." and ".5" pass while "."
    // fails. An exponent mark needs digits after it, so "1e" and "1e+" fail.
    std::size_t i = 0, mantissaDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++mantissaDigits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < t.size() && IsDigit(t[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == t.size();
}

}  // namespace

std::string_view InvariantParse::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> InvariantParse::Int32(std::string_view text) {
    bool negative = false;
    const std::string_view digits = WithoutPlus(Trim(text), negative);
    // A lone sign ends up here as well, with nothing left after it.
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (!IsDigit(c)) return std::nullopt;
    // Read with the sign so that the smallest value, whose magnitude has no positive form, fits.
    const std::string signedText = (negative ? "-" : "") + std::string(digits);
    int value = 0;
    const auto [end, error] = std::from_chars(signedText.data(), signedText.data() + signedText.size(), value);
    // Overflow shows up as an error: "-2147483648" fits, "2147483648" gives no value.
    if (error != std::errc() || end != signedText.data() + signedText.size()) return std::nullopt;
    return value;
}

std::optional<float> InvariantParse::Single(std::string_view text) {
    bool negative = false;
    const std::string_view number = WithoutPlus(Trim(text), negative);
    // Also keeps out "inf" and "nan", which from_chars would accept.
    if (!IsDecimalNumber(number)) return std::nullopt;
    float value = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    // "1e40" has a valid shape but exceeds a float's range, so it is refused here.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::optional<bool> InvariantParse::Boolean(std::string_view text) {
    const std::string_view t = Trim(text);
    // Numbers such as "1" and an empty text are neither word and give no value.
    if (EqualsIgnoringCase(t, "true")) return true;
    if (EqualsIgnoringCase(t, "false")) return false;
    return std::nullopt;
}

}  // namespace Kelvane::RemoteData
