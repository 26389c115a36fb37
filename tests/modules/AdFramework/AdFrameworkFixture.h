// A world with the advert manager attached to the real advert library beside the test executable,
// a fresh data folder, the library's device record read back, and its test controls at hand.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/Privacy/PrivacyHelper.h"
#include "modules/AdFramework/AdFrameworkInterface.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NativeLibrary.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "tests/framework/Runtime/FrameworkRootFixture.h"
#include "tests/support/TempDir.h"

namespace testing_support {

struct AdFrameworkFixture : FrameworkRootFixture {
    TempDir data;

    void SetUp() override {
        engine::Files::SetPersistentDataPath(data.path());
        CreateRoot();
    }

    AdFrameworkManager& CreateManager() {
        return engine::GameObject::Create("AdFrameworkManager").AddComponent<AdFrameworkManager>();
    }
    AdFrameworkInterface& Bridge() const {
        return *engine::GameObject::Find("AdFrameworkManager")->GetComponent<AdFrameworkInterface>();
    }
    void Step(int frames = 1) { world.Run(frames, 1 / 60.f); }

    // A test control of the loaded library.
    template <class Function>
    Function Control(const char* name) const {
        const auto path = engine::NativeLibrary::BesideExecutable(AdFrameworkInterface::FRAMEWORK_DLL);
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(handle, nullptr) << "the library is loaded";
        void* address = handle ? dlsym(handle, name) : nullptr;
        if (handle) dlclose(handle);
        EXPECT_NE(address, nullptr) << name;
        return reinterpret_cast<Function>(address);
    }
    int CallCount(const char* call) const {
        return Control<std::int32_t (*)(const char*)>("AdFrameworkTest_callCount")(call);
    }
    void QueueMessage(int member, const char* text) const {
        Control<void (*)(std::int32_t, const char*)>("AdFrameworkTest_queueMessage")(member, text);
    }

    // The calls the library was told, in order.
    std::vector<nlohmann::json> Record() const {
        std::vector<nlohmann::json> calls;
        std::ifstream in(data.path() / "device" / "ads.jsonl");
        for (std::string line; std::getline(in, line);) calls.push_back(nlohmann::json::parse(line));
        return calls;
    }
    std::vector<std::string> RecordedCalls() const {
        std::vector<std::string> names;
        for (const auto& call : Record()) names.push_back(call.at("call"));
        return names;
    }
    nlohmann::json Recorded(const std::string& name) const {
        for (const auto& call : Record())
            if (call.at("call") == name) return call.at("args");
        return nullptr;
    }
};

}  // namespace testing_support
