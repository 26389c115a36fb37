// The cost of one simulated frame of a dense run: the whole game as the headless app runs it (the
// main scene loaded through the loading scene, a fixed clock, a scripted tap that starts the run,
// the headless renderer recording every frame), with the tutorial done, the player kept on fire and
// the field ahead of him kept full: 60 defenders (standing and running), 12 chargers and 30 gems
// and stars within the 60 units ahead, put back ahead of him as he passes them, on top of what
// object generation places itself. On fire he smashes everything he meets, so the run never ends.
//
// BM_DenseRunFrame reports the time per frame, with the headless renderer recording every frame
// (render:1, as a test or a frame dump reads them) and without it (render:0, the simulation alone).
// BM_DenseRunFrameCounted runs a fixed 600 frames with callgrind's instrumentation switched on
// around them only, so that callgrind started with --instr-atstart=no and
// --benchmark_filter=Counted counts the instructions of those frames alone (see bench/README.md).
// BM_DenseRunInterface counts the same way what the interface adds to the recorded frame: ui:1 with
// every page built, as the game has them; ui:0 with the canvas holding them switched off; ui:2 with
// the pages that are off taken out of the scene, which matches ui:1 when an off page costs nothing.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Gameplay/Misc/cDefender.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cObjectPooling.h"
#include "game/Scenes/GameScenes.h"
#include "game/UI/cOnFireBar.h"
#include "platform/android/DesktopSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/RuntimeInitialize.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/engine/World.h"

namespace {

namespace fs = std::filesystem;
using eState = cGameManager::eState;
constexpr float kFrame = 1.f / 60.f;
constexpr float kAhead = 60;

// The package folder the app's build lays beside it (with the generated sounds), else the sources'.
fs::path g_benchDir;
fs::path PackageFolder() {
    const fs::path built = g_benchDir.parent_path() / "content";
    if (fs::is_regular_file(built / "build-settings.txt")) return built;
    return fs::path(__FILE__).parent_path().parent_path() / "content";
}

class DenseRun {
public:
    DenseRun() : m_dataDir(fs::temp_directory_path() / "rb_dense_run_bench") {
        fs::remove_all(m_dataDir);
        fs::create_directories(m_dataDir);
        engine::Log::SetPrintLevel(engine::Log::Level::Error);
        engine::Files::SetPersistentDataPath(m_dataDir);
        engine::Files::SetPackagePath(PackageFolder());
        engine::Application::SetHeadless(true);
        engine::Clock::StartSimulated(*engine::Clock::ParseIso8601("2026-03-14T09:30:00Z"));
        engine::Application::OverrideReachability(engine::NetworkReachability::NotReachable);
        android::DesktopSystem::Install();
        m_world.SetInputSource(
            std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::Parse("120 tap 0.5 0.5\n", "bench")));
        m_world.SetRenderer(std::make_unique<engine::HeadlessRenderer>());

        // At HIGH, the dearest level to record: full scale, two shadow cascades, grading.
        engine::PlayerPrefs::SetInt("prefs_key_quality_level", 2);
        RegisterGameScenes();
        engine::RuntimeInitialize::Run(engine::RuntimeInitializeLoadType::SubsystemRegistration);
        engine::RuntimeInitialize::Run(engine::RuntimeInitializeLoadType::BeforeSceneLoad);
        engine::SceneManager::LoadScene(kFirstSceneName);
        engine::RuntimeInitialize::Run(engine::RuntimeInitializeLoadType::AfterSceneLoad);
        for (int i = 0; i < 600 && !(Main::GameManager && Main::GameManager->GetState() == eState::PLAYING); ++i)
            m_world.Step(kFrame);
        if (!Main::GameManager || Main::GameManager->GetState() != eState::PLAYING)
            throw std::runtime_error("the scripted tap did not start the run");

        m_player = Main::GameManager->m_RunningBack.get();
        Main::ObjectGenerationManager->SetFTUEComplete();
        m_player->m_bInputLocked = false;
        engine::Random::InitState(1);
        Fill(eObjectTypes::DEFENDER, 60);
        Fill(eObjectTypes::CHARGER, 12);
        Fill(eObjectTypes::GEM, 10);
        Fill(eObjectTypes::STAR, 20);
        // What object generation itself has out at once on a fire that never ends, at the highest
        // difficulty: the scene's pools are sized for ordinary runs and would otherwise grow into it
        // one object at a time while the frames are timed.
        Reserve(eObjectTypes::DEFENDER, 48);
        Reserve(eObjectTypes::CHARGER, 18);
        Reserve(eObjectTypes::STAR, 8);
        Reserve(eObjectTypes::GEM, 4);
        // Past the start-up and into the run's rhythm.
        for (int i = 0; i < 120; ++i) Frame();
    }
    ~DenseRun() {
        m_world.Quit();
        fs::remove_all(m_dataDir);
    }

    // One frame of the run, with the field kept full and the fire kept burning.
    void Frame() {
        cOnFireBar* bar = Main::GameManager->m_OnFireBar.get();
        // Lit again before it runs out, so no step ever sees him without it.
        if (bar && (!bar->m_bOnFire || bar->GetTimer() < 1.f)) bar->StartOnGKLogoFire(false);
        const float z = m_player->transform().localPosition.z;
        for (Placed& p : m_placed)
            if (p.object->transform().localPosition.z < z - 2) Place(p, z + kAhead);
        m_world.Step(kFrame);
    }

    int LiveColliders() const { return engine::Physics::liveColliderCount(); }
    std::size_t Objects() const { return m_world.objectCount(); }
    bool Playing() const { return Main::GameManager && Main::GameManager->GetState() == eState::PLAYING; }
    // With the headless renderer recording each frame, or without a renderer.
    void SetRendering(bool render) {
        m_world.SetRenderer(render ? std::make_unique<engine::HeadlessRenderer>() : nullptr);
    }

    enum class Interface { None, AllPages, OnPagesOnly };
    // The canvas with every page as built, switched off, or without the pages that are off (a page
    // is up while its content object is active).
    void SetInterface(Interface mode) {
        engine::GameObject* ui = engine::GameObject::Find("UI");
        if (!ui) throw std::runtime_error("the main scene has no \"UI\" canvas");
        for (engine::GameObject* page : m_takenOut) page->SetActive(true);
        m_takenOut.clear();
        ui->SetActive(mode != Interface::None);
        if (mode != Interface::OnPagesOnly) return;
        for (engine::Transform* child : ui->transform().children()) {
            engine::GameObject& page = child->gameObject();
            const auto& parts = child->children();
            if (!parts.empty() && parts.front()->gameObject().activeSelf()) continue;
            page.SetActive(false);
            m_takenOut.push_back(&page);
        }
    }

private:
    struct Placed {
        engine::GameObject* object;
        eObjectTypes type;
    };

    void Fill(eObjectTypes type, int count) {
        const float z = m_player->transform().localPosition.z;
        for (int i = 0; i < count; ++i) {
            engine::Transform* t = Main::ObjectPooling->Pop(type);
            m_placed.push_back({&t->gameObject(), type});
            Place(m_placed.back(), z + 5 + kAhead * static_cast<float>(i) / static_cast<float>(count));
        }
    }

    static void Reserve(eObjectTypes type, int idle) {
        if (cObjectPool* pool = Main::ObjectPooling->PoolOf(type)) pool->Reserve(idle);
    }

    void Place(Placed& p, float z) {
        engine::Transform& t = p.object->transform();
        t.localPosition = {static_cast<float>(engine::Random::Range(-2, 4)), 0, z + engine::Random::Range(0.f, 4.f)};
        if (cDefender* d = p.object->GetComponent<cDefender>()) {
            const float speed = p.type == eObjectTypes::CHARGER ? engine::Random::Range(12.f, 15.f)
                                                                : (engine::Random::Range(0, 2) == 0 ? 0.f : 4.f);
            d->Setup(speed);
        }
    }

    fs::path m_dataDir;
    engine::World m_world;
    cRunningBack* m_player = nullptr;
    std::vector<Placed> m_placed;
    std::vector<engine::GameObject*> m_takenOut;
};

std::unique_ptr<DenseRun> g_run;

DenseRun& Run() {
    if (!g_run) g_run = std::make_unique<DenseRun>();
    return *g_run;
}

// The frames of the run; a repetition whose player left PLAYING (tackled after all, or the continue
// offer up) is an error, not a time. The objects made while timing (pools that grow, effects that
// are never reused) are reported beside the time.
template <typename Timed>
void RunFrames(benchmark::State& state, DenseRun& run, bool render, DenseRun::Interface ui, Timed&& timed) {
    run.SetRendering(render);
    run.SetInterface(ui);
    const std::size_t before = run.Objects();
    timed([&] {
        for (auto _ : state) {
            run.Frame();
            if (!run.Playing()) {
                state.SkipWithError("the player left PLAYING");
                break;
            }
        }
    });
    state.counters["live_colliders"] = run.LiveColliders();
    state.counters["objects_made"] = static_cast<double>(run.Objects()) - static_cast<double>(before);
}

// Starts and stops callgrind's count around the timed frames.
void Counted(auto frames) {
    CALLGRIND_START_INSTRUMENTATION;
    frames();
    CALLGRIND_STOP_INSTRUMENTATION;
}

void BM_DenseRunFrame(benchmark::State& state) {
    RunFrames(state, Run(), state.range(0) != 0, DenseRun::Interface::AllPages, [](auto frames) { frames(); });
}
BENCHMARK(BM_DenseRunFrame)->ArgName("render")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_DenseRunFrameCounted(benchmark::State& state) {
    RunFrames(state, Run(), state.range(0) != 0, DenseRun::Interface::AllPages, [](auto frames) { Counted(frames); });
}
BENCHMARK(BM_DenseRunFrameCounted)->ArgName("render")->Arg(1)->Arg(0)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_DenseRunInterface(benchmark::State& state) {
    RunFrames(state, Run(), true, static_cast<DenseRun::Interface>(state.range(0)),
              [](auto frames) { Counted(frames); });
}
BENCHMARK(BM_DenseRunInterface)->ArgName("ui")->Arg(1)->Arg(0)->Arg(2)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    g_benchDir = (ec ? fs::absolute(argv[0]) : self).parent_path();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_run.reset();
    return 0;
}
