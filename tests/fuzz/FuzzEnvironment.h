// What the fuzz targets that drive framework components share: one world for the whole run, data
// and package folders of their own (in memory where the system has a memory file system, because
// the readers commit preferences and write files on every input), a silent log, and the framework
// root woken with a fixed bundle identifier and build number, as at start-up.
#pragma once

#include <filesystem>
#include <string>

#include "framework/Runtime/KelvaneConfig.h"
#include "framework/Runtime/KelvaneManager.h"
#include "platform/android/DesktopSystem.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "tests/fuzz/ScratchFolder.h"

namespace fuzzing {

class FuzzEnvironment {
public:
    static constexpr const char* kAppIdentifier = "com.example.runningback";
    // The version gates compare downloaded numbers with this build number.
    static constexpr int kBuildVersion = 100;

    // Made on first use and kept until the process ends; its folders are removed at exit.
    static FuzzEnvironment& Get() {
        static FuzzEnvironment* environment = new FuzzEnvironment();
        return *environment;
    }

    const std::filesystem::path& data() const { return m_data; }
    const std::filesystem::path& package() const { return m_package; }
    engine::World& world() { return m_world; }

    // Ends the frame, so that objects destroyed by an input are gone before the next one. No time
    // passes, so no timer of the framework root ever falls due.
    void EndFrame() { m_world.Step(0.f); }

private:
    FuzzEnvironment() {
        engine::Log::SetPrintLevel(engine::Log::Level::Silent);
        const std::filesystem::path folder = MakeScratchFolder("rb-fuzz");
        m_data = folder / "data";
        m_package = folder / "package";
        std::filesystem::create_directories(m_data);
        std::filesystem::create_directories(m_package);
        engine::Files::SetPersistentDataPath(m_data);
        engine::Files::SetPackagePath(m_package);

        android::DesktopSystem::Install();
        m_config.appIdentifier = kAppIdentifier;
        m_config.p4Version = kBuildVersion;
        auto& root = engine::GameObject::Create("KelvaneManager");
        root.SetActive(false);
        root.AddComponent<Kelvane::Base::Runtime::KelvaneManager>().config = &m_config;
        root.SetActive(true);
        // Awake has published the identity; the root never starts, so it queues no components and
        // polls nothing.
        root.SetActive(false);
    }

    engine::World m_world;
    Kelvane::Base::Runtime::KelvaneConfig m_config;
    std::filesystem::path m_data, m_package;
};

}  // namespace fuzzing
