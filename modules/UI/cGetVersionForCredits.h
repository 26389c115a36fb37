// The credits page's version line: the build's version text and its numeric build version.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Label;
}

namespace Varnel::UI {

class cGetVersionForCredits : public engine::Component {
public:
    // Taken from the same object when unset.
    engine::Ref<engine::Label> m_CreditsText;

    // Shows "<version text> - <build number>" each time the page shows it.
    void OnEnable() override;
};

}  // namespace Varnel::UI
