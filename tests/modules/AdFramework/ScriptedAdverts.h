// The real advert library beside the test executable, scripted for a game test: started as after
// the consent signal, given an "ads" data set of the test's locations, and its advert on screen
// ended at once by its test control.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "modules/AdFramework/AdFrameworkInterface.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NativeLibrary.h"

namespace testing_support {

// Initialises the library through the bridge on the advert manager's object, then hands it `data`.
inline void StartAdvertLibrary(const std::string& data) {
    auto* object = engine::GameObject::Find("AdFrameworkManager");
    ASSERT_NE(object, nullptr);
    auto* bridge = object->GetComponent<AdFrameworkInterface>();
    ASSERT_NE(bridge, nullptr) << "the manager attached to the bridge";
    bridge->OnCMPNotIntegrated();
    AdFrameworkInterface::SetNewData(data);
}

// A test control of the loaded library.
template <class Function>
Function AdvertControl(const char* name) {
    const auto path = engine::NativeLibrary::BesideExecutable(AdFrameworkInterface::FRAMEWORK_DLL);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr) << "the library is loaded";
    void* address = handle ? dlsym(handle, name) : nullptr;
    if (handle) dlclose(handle);
    EXPECT_NE(address, nullptr) << name;
    return reinterpret_cast<Function>(address);
}

// Ends the advert on screen now: its messages are sent at the next drain.
inline void FinishAdvert() { AdvertControl<void (*)()>("AdFrameworkTest_finishAdvert")(); }

}  // namespace testing_support
