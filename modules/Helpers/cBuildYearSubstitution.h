// Puts the build year into a label's text (a copyright line): every "YYYY" becomes the year, once,
// when the label starts.
#pragma once

#include "platform/engine/Component.h"

class cBuildYearSubstitution : public engine::Component {
public:
    void Start() override;
};
