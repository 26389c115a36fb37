/*
 * Takes part in the back-key chain while enabled and, when no more than one page is counted as
 * active, asks the Android activity to move its task to the back.
 */
#include "game/UI/cBackButtonTitlePage.h"

#include "framework/Runtime/Main.h"
#include "framework/Runtime/PlatformUtils.h"
#include "modules/UI/cUIBackButtonManager.h"
#include "modules/UI/cUIManager.h"
#include "platform/android/AndroidJava.h"
#include "platform/engine/Log.h"

void cBackButtonTitlePage::RegisterBackButton() {
    if (Main::BackButtonManager) Main::BackButtonManager->RegisterBackButton(this);
}

void cBackButtonTitlePage::DeregisterBackButton() {
    if (Main::BackButtonManager) Main::BackButtonManager->DeRegisterBackButton(this);
}

bool cBackButtonTitlePage::BackButtonPressed() {
    if (Main::UIManager && Main::UIManager->GetActivePageCount(false) > 1) return false;
    try {
        if (auto activity = Kelvane::Base::Runtime::PlatformUtils::PlayerActivity())
            activity->Call("moveTaskToBack", true);
    } catch (const android::AndroidJavaException& e) {
        engine::Log::Warning(std::string("moveTaskToBack failed: ") + e.what(), this);
    }
    // The key counts as handled even when there is no activity or the Java call threw, so the
    // press is not passed on to older listeners.
    return true;
}
