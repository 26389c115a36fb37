#include "modules/Social/cNativeSocialLoginStatusDisplay.h"

#include "framework/GameServices/GameServices.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Varnel::VNSocial {

void cNativeSocialLoginStatusDisplay::Start() {
    if (!m_PlainLoginTextComponent && !m_RichLoginTextComponent) {
        engine::Log::Warning("No Text connected to GameCenter Login Component", this);
        return;
    }
    m_Active = true;
    SetupDefault();
    ForceImmediateRefresh();
}

void cNativeSocialLoginStatusDisplay::Update() {
    if (!m_Active) return;
    m_Timer += engine::Time::deltaTime();
    if (m_Timer < m_CheckFrequency) return;
    m_Timer = 0;
    DoUpdate();
}

void cNativeSocialLoginStatusDisplay::SetupDefault() {
    SetText(m_NotLoggedInText);
    m_Shown = &m_NotLoggedInText;
    m_IsLoggedIn = false;
}

void cNativeSocialLoginStatusDisplay::DoUpdate() {
    m_IsLoggedIn = Kelvane::GameServices::GameServices::Agent().IsLoggedIn();
    const std::string* state = m_IsLoggedIn ? &m_LoggedInText : &m_NotLoggedInText;
    if (state == m_Shown) return;
    m_Shown = state;
    SetText(*state);
}

void cNativeSocialLoginStatusDisplay::SetText(const std::string& text) {
    if (m_PlainLoginTextComponent) m_PlainLoginTextComponent->SetText(text);
    if (m_RichLoginTextComponent) m_RichLoginTextComponent->SetText(text);
}

}  // namespace Varnel::VNSocial
