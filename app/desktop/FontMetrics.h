// Text metrics measured with the package's fonts: the desktop player installs them, so labels are
// laid out with the widths and line heights of the glyphs it draws.
#pragma once

#include <memory>

#include "app/desktop/FontSet.h"
#include "platform/engine/TextMetrics.h"

namespace app::desktop {

class FontMetrics final : public engine::TextMetrics {
public:
    explicit FontMetrics(std::shared_ptr<FontSet> fonts) : m_fonts(std::move(fonts)) {}

    // Measured at the reference size and scaled, so a layout does not depend on the screen.
    float Width(std::string_view text, float size) const override;
    float LineHeight(float size) const override;

private:
    std::shared_ptr<FontSet> m_fonts;
};

}  // namespace app::desktop
