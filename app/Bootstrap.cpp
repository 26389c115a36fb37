#include "app/Bootstrap.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "framework/RemoteData/RemoteDataLaunchOptions.h"
#include "framework/Runtime/KelvaneConfig.h"
#include "game/Scenes/GameScenes.h"
#include "platform/device/DeviceFile.h"
#include "platform/android/DesktopActivity.h"
#include "platform/android/DesktopAlertDialog.h"
#include "platform/android/DesktopIntent.h"
#include "platform/android/DesktopPrivacyCMP.h"
#include "platform/android/DesktopSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/UnhandledException.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/RuntimeInitialize.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/World.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kGameFolderName = "running-back";

// An empty variable counts as unset, so an empty XDG_DATA_HOME falls through to HOME. With
// HOME=/home/u the result is /home/u/.local/share/running-back; with neither set, the folder goes
// under the system's temporary directory.
fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / kGameFolderName;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share" / kGameFolderName;
    return fs::temp_directory_path() / kGameFolderName;
}

// Finds out whether the folder is usable by writing to it, not by reading permission bits. A
// folder that already exists is no error for create_directories, so later runs pass as well.
void PrepareDataDir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir))
        throw StartupError("the data folder " + dir.string() +
                           " cannot be created: " + (ec ? ec.message() : "not a folder"));
    // A file made, written and removed again: nothing is kept, so nothing needs to reach the disk.
    const fs::path probe = dir / ".write-test";
    // O_NOFOLLOW makes the open fail when the probe's name is a symbolic link, so O_TRUNC cannot
    // empty a file somewhere else.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, "ok", 2) == 2;
    // Saved at once, because close and remove below may change errno before the message is built.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    fs::remove(probe, ec);
    if (!written) throw StartupError("the data folder " + dir.string() + " is not writable: " + std::strerror(error));
}

}  // namespace

// Expects options that came through ParseCommandLine: the clock, log level and insets were checked
// there, so their parse results are used here without a second test.
void ConfigurePlatform(const Options& options, engine::World& world, const std::string& executablePath) {
    engine::Log::Level level = engine::Log::Level::Warning;
    engine::Log::ParseLevel(options.logLevel, level);
    engine::Log::SetPrintLevel(level);

    const fs::path dataDir = options.dataDir ? fs::path(*options.dataDir) : DefaultDataDir();
    PrepareDataDir(dataDir);
    engine::Files::SetPersistentDataPath(dataDir);

    // The default sits beside the executable: /opt/rb/runningback gives /opt/rb/content. A bare
    // executable name has no parent path and gives the relative path content.
    fs::path content =
        options.contentDir ? fs::path(*options.contentDir) : fs::path(executablePath).parent_path() / "content";
    if (!fs::is_regular_file(content / "build-settings.txt"))
        throw StartupError("the package folder " + content.string() +
                           " holds no build-settings.txt (use --content DIR)");
    engine::Files::SetPackagePath(content);
    // A build that cannot be configured stops here, not as an empty scene that plays on.
    try {
        Kelvane::Base::Runtime::KelvaneConfig::Build();
    } catch (const std::runtime_error& e) {
        throw StartupError(e.what());
    }

    engine::Application::SetHeadless(options.headless);
    // A run of a set number of frames is a replay, in a window too: its clock follows simulated time.
    if (options.headless || options.frames >= 0) {
        const auto start = options.clock ? *engine::Clock::ParseIso8601(*options.clock) : engine::Clock::UtcNow();
        engine::Clock::StartSimulated(start);
    } else if (options.clock) {
        const auto start = *engine::Clock::ParseIso8601(*options.clock);
        const auto realStart =
            std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
        // Real pace with a shifted origin: with a start of 10:00:00 and 90 seconds passed since
        // realStart, the clock reads 10:01:30. Because it reads system_clock, an adjustment of the
        // host's time moves the game's time too.
        engine::Clock::SetSource([start, realStart] {
            return start + (std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()) -
                            realStart);
        });
    }
    if (options.offline) {
        engine::Application::OverrideReachability(engine::NetworkReachability::NotReachable);
        engine::WebRequest::SetOffline(true);
    }
    if (options.caFile) {
        if (!fs::is_regular_file(*options.caFile))
            throw StartupError("the CA file " + *options.caFile + " cannot be read");
        engine::WebRequest::SetExtraCaFile(*options.caFile);
    }
    if (options.cdn) Kelvane::RemoteData::RemoteDataLaunchOptions::SetDownloadRoots({*options.cdn});

    engine::UnhandledException::Install();
    android::DesktopSystem::Install();
    android::DesktopAlertDialog::Install();
    android::DesktopIntent::Install();
    android::DesktopPrivacyCMP::Install();
    auto& activity = android::DesktopActivity::Current();
    if (options.safeInsets) {
        android::SafeInsets insets;
        android::DesktopActivity::ParseSafeInsets(*options.safeInsets, insets);
        activity.SetSafeInsets(insets);
    }

    // Before the run starts: a device file that cannot be used stops it, naming the file and fault.
    if (options.deviceFile) {
        try {
            device::DeviceFile::Load(*options.deviceFile);
        } catch (const device::DeviceFileError& e) {
            // Rethrown as StartupError, as with the script error below, so that the caller has one
            // type to catch for a bad start.
            throw StartupError(e.what());
        }
    }
    if (options.inputFile) {
        try {
            world.SetInputSource(
                std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::FromFile(*options.inputFile)));
        } catch (const engine::ScriptError& e) {
            throw StartupError(e.what());
        }
    }
    // DesktopPlayer::Attach sets the renderer of a windowed run instead. With OnRequest,
    // RunHeadless has to ask for the frame it wants to dump.
    if (options.headless)
        world.SetRenderer(std::make_unique<engine::HeadlessRenderer>(engine::FrameRecording::OnRequest));
}

void Launch() {
    // Scenes must be registered before LoadScene looks up the first one by name.
    RegisterGameScenes();
    engine::RuntimeInitialize::Run(engine::RuntimeInitializeLoadType::SubsystemRegistration);
    engine::RuntimeInitialize::Run(engine::RuntimeInitializeLoadType::BeforeSceneLoad);
    engine::SceneManager::LoadScene(kFirstSceneName);
    engine::RuntimeInitialize::Run(engine::RuntimeInitializeLoadType::AfterSceneLoad);
}

}  // namespace app
