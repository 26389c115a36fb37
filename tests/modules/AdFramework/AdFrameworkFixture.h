// A world with the advert manager attached to the real advert library beside the test executable,
// a fresh data folder, the library's device record read back, the last text of each message the
// manager's object received, and the library's test controls at hand.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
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
#include "tests/modules/AdFramework/ScriptedAdverts.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// Beside the manager, keeps the last text of each of its four messages as it arrives.
struct MessageTexts : engine::Component {
    std::map<std::string, std::string> texts;
    void Awake() override {
        for (const char* method :
             {AdFrameworkManager::RewardQueuedCallbackName, AdFrameworkManager::RewardGivenCallbackName,
              AdFrameworkManager::AdvertHasAudioCallbackName, AdFrameworkManager::BannerAdvertOpenedCallbackName})
            RegisterMessage(method, [this, method](const std::string& text) { texts[method] = text; });
    }
};

struct AdFrameworkFixture : FrameworkRootFixture {
    TempDir data;

    void SetUp() override {
        engine::Files::SetPersistentDataPath(data.path());
        CreateRoot();
    }

    AdFrameworkManager& CreateManager() {
        auto& object = engine::GameObject::Create("AdFrameworkManager");
        auto& manager = object.AddComponent<AdFrameworkManager>();
        object.AddComponent<MessageTexts>();
        return manager;
    }
    // The last text of each message the manager's object received, by method name.
    const std::map<std::string, std::string>& LastMessageTexts() const {
        return engine::GameObject::Find("AdFrameworkManager")->GetComponent<MessageTexts>()->texts;
    }
    AdFrameworkInterface& Bridge() const {
        return *engine::GameObject::Find("AdFrameworkManager")->GetComponent<AdFrameworkInterface>();
    }
    void Step(int frames = 1) { world.Run(frames, 1 / 60.f); }

    template <class Function>
    Function Control(const char* name) const {
        return AdvertControl<Function>(name);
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
