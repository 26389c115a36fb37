// How wide text is. Headless, every character advances by a fixed share of its size, so layout
// needs no font; the desktop player installs metrics measured with its fonts.
#pragma once

#include <memory>
#include <string_view>

namespace engine {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width of UTF-8 text at a size, in the same units as the size.
    virtual float Width(std::string_view text, float size) const;
    // Height of one line at a size.
    virtual float LineHeight(float size) const { return size * 1.2f; }

    static constexpr float kHeadlessAdvance = 0.5f;  // of the size, per character

    static const TextMetrics& Current();
    // Null restores the headless metrics.
    static void Install(std::shared_ptr<const TextMetrics> metrics);
};

}  // namespace engine
