#include "modules/UI/cUIBackButtonManager.h"

#include <algorithm>

#include "framework/Runtime/Main.h"
#include "platform/engine/Input.h"
#include "platform/engine/StaticReset.h"

namespace Varnel::UI {

namespace {
const bool g_reset = engine::StaticReset::Register([] { cUIBackButtonManager::OnBackButtonPressed.Clear(); });
}  // namespace

void cUIBackButtonManager::Awake() { Main::BackButtonManager = this; }

void cUIBackButtonManager::RegisterBackButton(IUIBackButtonListener* listener) {
    m_ButtonContainers.push_back(listener);
}

void cUIBackButtonManager::DeRegisterBackButton(IUIBackButtonListener* listener) {
    const auto it = std::find(m_ButtonContainers.begin(), m_ButtonContainers.end(), listener);
    if (it != m_ButtonContainers.end()) m_ButtonContainers.erase(it);
}

void cUIBackButtonManager::Update() {
    // The engine's back key: Escape on a keyboard, or a scripted press headless.
    if (engine::Input::backKeyDown()) HandleBackPress();
}

void cUIBackButtonManager::HandleBackPress() {
    // A listener may close its page and so deregister others (or itself) while it answers.
    const std::vector<IUIBackButtonListener*> snapshot = m_ButtonContainers;
    auto stillRegistered = [this](IUIBackButtonListener* listener) {
        return std::find(m_ButtonContainers.begin(), m_ButtonContainers.end(), listener) != m_ButtonContainers.end();
    };
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (*it == nullptr || !stillRegistered(*it)) continue;
        if ((*it)->BackButtonPressed()) break;
    }
    OnBackButtonPressed.Raise();
}

}  // namespace Varnel::UI
