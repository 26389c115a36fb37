// Right-to-left text put into display order: the labels draw characters left to right, so text
// in a right-to-left language is reordered (with mirrored brackets) by ICU's bidi algorithm.
#pragma once

#include <string>

namespace platform {

class RightToLeftText {
public:
    // The UTF-8 text in visual order, each line reordered on its own as a right-to-left paragraph;
    // runs of left-to-right text (numbers, Latin words) keep their inner order. Text ICU refuses
    // (not UTF-8) comes back unchanged.
    static std::string Reorder(const std::string& utf8);
};

}  // namespace platform
