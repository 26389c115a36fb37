/*
 * Polls a login state and writes the matching caption to the connected labels. Starting shows the
 * logged-out text and fills the timer, so the first update already checks the real state. Without
 * a service or a label it stays inactive.
 */
#include "modules/Social/cLoginStatusDisplay.h"

#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Varnel::VNSocial {

void cLoginStatusDisplay::Start() {
    if (!HasService()) return;
    if (!m_PlainLoginTextComponent && !m_RichLoginTextComponent) {
        engine::Log::Warning(NoTextWarning(), this);
        return;
    }
    m_Active = true;
    SetupDefault();
    ForceImmediateRefresh();
}

void cLoginStatusDisplay::Update() {
    if (!m_Active) return;
    m_Timer += engine::Time::deltaTime();
    if (m_Timer < m_CheckFrequency) return;
    m_Timer = 0;
    DoUpdate();
}

void cLoginStatusDisplay::SetupDefault() {
    SetText(m_NotLoggedInText);
    m_Shown = &m_NotLoggedInText;
    m_IsLoggedIn = false;
}

void cLoginStatusDisplay::DoUpdate() {
    const std::string* state = &CurrentText();
    // Compares addresses, not contents, so CurrentText must return a string that outlives the
    // call, such as a member.
    if (state == m_Shown) return;
    m_Shown = state;
    SetText(*state);
}

void cLoginStatusDisplay::SetText(const std::string& text) {
    if (m_PlainLoginTextComponent) m_PlainLoginTextComponent->SetText(text);
    if (m_RichLoginTextComponent) m_RichLoginTextComponent->SetText(text);
}

}  // namespace Varnel::VNSocial
