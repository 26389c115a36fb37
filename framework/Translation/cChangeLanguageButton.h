// A language button of the settings page: pressing it makes its language the game's language. A
// button whose language the term table does not enable hides itself when created.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}

class cChangeLanguageButton : public engine::Component {
public:
    std::string m_LanguageCode = "en";
    // Found on the object or below it, inactive included, when created.
    engine::Ref<engine::Button> m_ButtonComponent;
    std::vector<std::string> m_AvailableLanguageCodes;

    void Awake() override;

    void ButtonPress();
    bool IsCurrentLanguage() const;

private:
    engine::Subscription m_Click;
};
