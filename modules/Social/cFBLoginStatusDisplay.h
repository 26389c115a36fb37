// A caption that follows the social-network login: "Log In", "Logging In" while a login is under
// way, "Log Out" once logged in. It looks every half second and writes only when the state changes.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Label;
}

namespace Varnel::VNSocial {

class cFBLoginStatusDisplay : public engine::Component {
public:
    float m_CheckFrequency = 0.5f;
    float m_Timer = 0;
    std::string m_NotLoggedInText = "Log In";
    std::string m_LoggedInText = "Log Out";
    std::string m_LoggingInText = "Logging In";
    engine::Ref<engine::Label> m_PlainLoginTextComponent;
    engine::Ref<engine::Label> m_RichLoginTextComponent;
    bool m_IsLoggedIn = false;

    void Start() override;
    void Update() override;

    void SetupDefault();
    void ForceImmediateRefresh() { m_Timer = m_CheckFrequency; }
    void DoUpdate();
    void SetText(const std::string& text);

private:
    bool m_Active = false;
    const std::string* m_Shown = nullptr;
};

}  // namespace Varnel::VNSocial
