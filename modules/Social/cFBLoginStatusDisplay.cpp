#include "modules/Social/cFBLoginStatusDisplay.h"

#include "framework/Runtime/Main.h"
#include "modules/Social/cFacebookManager.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Varnel::VNSocial {

void cFBLoginStatusDisplay::Start() {
    if (!Main::FacebookManager) {
        engine::Log::Warning("No Facebook Manager game object found", this);
        return;
    }
    if (!m_PlainLoginTextComponent && !m_RichLoginTextComponent) {
        engine::Log::Warning("No Text connected to Facebook Login Component", this);
        return;
    }
    m_Active = true;
    SetupDefault();
    ForceImmediateRefresh();
}

void cFBLoginStatusDisplay::Update() {
    if (!m_Active) return;
    m_Timer += engine::Time::deltaTime();
    if (m_Timer < m_CheckFrequency) return;
    m_Timer = 0;
    DoUpdate();
}

void cFBLoginStatusDisplay::SetupDefault() {
    SetText(m_NotLoggedInText);
    m_Shown = &m_NotLoggedInText;
    m_IsLoggedIn = false;
}

void cFBLoginStatusDisplay::DoUpdate() {
    m_IsLoggedIn = cFacebookManager::IsLoggedIn();
    const std::string* state = &m_NotLoggedInText;
    if (m_IsLoggedIn)
        state = &m_LoggedInText;
    else if (Main::FacebookManager && Main::FacebookManager->IsLoggingIn())
        state = &m_LoggingInText;
    if (state == m_Shown) return;
    m_Shown = state;
    SetText(*state);
}

void cFBLoginStatusDisplay::SetText(const std::string& text) {
    if (m_PlainLoginTextComponent) m_PlainLoginTextComponent->SetText(text);
    if (m_RichLoginTextComponent) m_RichLoginTextComponent->SetText(text);
}

}  // namespace Varnel::VNSocial
