/*
 * Turns stored text into the order in which its characters are drawn, using ICU. Reorder splits
 * the text at newlines and passes each line to ReorderLine, whose nullopt means the line was
 * refused.
 */
#include "platform/localization/RightToLeftText.h"

#include <unicode/ubidi.h>
#include <unicode/unistr.h>

#include <memory>
#include <optional>
#include <vector>

namespace platform {

namespace {

// Lets unique_ptr release the ICU object on every return path of ReorderLine.
struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

std::optional<std::string> ReorderLine(const std::string& utf8) {
    if (utf8.empty()) return utf8;
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    // fromUTF8 turns bad bytes into U+FFFD; a round trip that differs means the input was not UTF-8.
    std::string check;
    text.toUTF8String(check);
    if (check != utf8) return std::nullopt;

    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_openSized(text.length(), 0, &status));
    if (U_FAILURE(status)) return std::nullopt;
    ubidi_setPara(bidi.get(), text.getBuffer(), text.length(), UBIDI_RTL, nullptr, &status);
    if (U_FAILURE(status)) return std::nullopt;
    // Mirroring keeps the length; removing controls only shortens it.
    std::vector<UChar> visual(static_cast<std::size_t>(text.length()));
    // The call returns the number of UTF-16 units written, which can be below the buffer's size,
    // so only that many are converted back.
    const int32_t length = ubidi_writeReordered(bidi.get(), visual.data(), text.length(),
                                                UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
    if (U_FAILURE(status)) return std::nullopt;
    std::string out;
    icu::UnicodeString(visual.data(), length).toUTF8String(out);
    return out;
}

}  // namespace

std::string RightToLeftText::Reorder(const std::string& utf8) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        const std::string line = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const auto reordered = ReorderLine(line);
        // One refused line gives back the whole original, never a mix of reordered and stored
        // lines.
        if (!reordered) return utf8;
        out += *reordered;
        // Text that ends in a newline yields one last empty line, so its final newline is kept.
        if (end == std::string::npos) return out;
        out += '\n';
        start = end + 1;
    }
}

}  // namespace platform
