// What the login captions share: a label (plain or rich) showing one of its service's texts. It
// looks every `m_CheckFrequency` seconds and writes only when the text to show changes.
#pragma once

#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Label;
}

namespace Varnel::VNSocial {

class cLoginStatusDisplay : public engine::Component {
public:
    float m_CheckFrequency = 0.5f;
    float m_Timer = 0;
    std::string m_NotLoggedInText = "Log In";
    std::string m_LoggedInText;
    engine::Ref<engine::Label> m_PlainLoginTextComponent;
    engine::Ref<engine::Label> m_RichLoginTextComponent;
    bool m_IsLoggedIn = false;

    void Start() override;
    void Update() override;

    void SetupDefault();
    void ForceImmediateRefresh() { m_Timer = m_CheckFrequency; }
    void DoUpdate();
    void SetText(const std::string& text);

protected:
    explicit cLoginStatusDisplay(std::string loggedInText) : m_LoggedInText(std::move(loggedInText)) {}
    // False, with the reason logged, when the service to follow is missing.
    virtual bool HasService() const { return true; }
    // The warning when no label is connected.
    virtual const char* NoTextWarning() const = 0;
    // Sets `m_IsLoggedIn` and answers the text for the service's state now.
    virtual const std::string& CurrentText() = 0;

private:
    bool m_Active = false;
    const std::string* m_Shown = nullptr;
};

}  // namespace Varnel::VNSocial
