/*
 * Creating the root copies the build configuration into static state; starting it turns the queue
 * of start-up components into objects and begins the reachability poll. Deferred actions pass
 * through two static lists that are swapped one frame after the first action arrives, so DoLater
 * can be called before a root exists and Awake picks up what has gathered. No lock guards this
 * state, so calls belong on the main thread. Enqueue must come before the end of Start, which
 * closes the queue.
 */
#include "framework/Runtime/KelvaneManager.h"

#include <stdexcept>

#include "framework/ExecutionOrder.h"
#include "framework/Runtime/KelvaneConfig.h"
#include "framework/Runtime/ManagedAssets.h"
#include "framework/Runtime/PlatformUtils.h"
#include "framework/Settings/ManagedSettings.h"
#include "platform/android/AndroidJava.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::Base::Runtime {

namespace {
const bool g_reset = engine::StaticReset::Register([] { KelvaneManager::ResetStatics(); });

// The raw pointer stays set after the root is gone, so the weak token decides whether it may still
// be used.
bool RootExists(const std::weak_ptr<void>& alive, KelvaneManager* root) { return root && !alive.expired(); }
}  // namespace

int KelvaneManager::ExecutionOrder() const { return ExecutionOrder::KelvaneManager; }

void KelvaneManager::ResetStatics() {
    s_PolledReachability = engine::NetworkReachability::NotReachable;
    s_PresentedViewControllerClassName.clear();
    s_AppIdentifier.clear();
    s_P4Version = 0;
    s_BuildVersion.clear();
    s_BuildYear.clear();
    s_Settings.clear();
    s_Assets.clear();
    // Reopens the queue with an empty list. A reset() here would leave it closed, and Enqueue
    // would throw.
    _componentsToAddOnStart.emplace();
    s_starting = false;
    _actionsToPerformLater.clear();
    _actionsToPerformLaterSwap.clear();
    _behaviourToPerformWaitingActions = nullptr;
    s_rootAlive.reset();
    PolledReachabilityChanged.Clear();
    PresentedViewControllerChanged.Clear();
}

void KelvaneManager::Enqueue(AdditionalComponent component) {
    if (!_componentsToAddOnStart) throw std::logic_error("KelvaneManager has already started");
    if (s_starting) engine::Log::Info("KelvaneManager: a component queued while the root starts is added at once");
    _componentsToAddOnStart->push_back(std::move(component));
}

void KelvaneManager::Awake() {
    // Checked before anything is published, so a missing configuration leaves the static values as
    // they were.
    if (!config) throw std::runtime_error("NullReferenceException: KelvaneManager.config is not set");
    s_AppIdentifier = config->appIdentifier;
    s_P4Version = config->p4Version;
    s_BuildVersion = config->buildVersion;
    s_BuildYear = config->buildYear;
    s_Settings = Kelvane::Base::Settings::ManagedSettings::Inflate(config->settings);
    s_Assets = ManagedAssets::Inflate(config->assetKeys, config->assetReferences);
    PlatformUtils::StartWatchingSafeArea();

    try {
        android::AndroidJavaClass player(android::kPlayerClassName);
        if (auto activity = player.GetStatic<std::shared_ptr<android::AndroidJavaObject>>("currentActivity"))
            activity->Call("awake");
    } catch (const android::AndroidJavaException&) {
        // The start-up notice is a courtesy to the activity; its failure changes nothing here.
    }

    _behaviourToPerformWaitingActions = this;
    s_rootAlive = AliveToken();
    // DoLater starts the routine only when the list grows from 0 to 1. Three actions queued before
    // the root existed would otherwise wait for ever, since a fourth makes the size 4 and starts
    // nothing.
    if (!_actionsToPerformLater.empty()) StartRoutine(PerformWaitingActions());
}

void KelvaneManager::Start() {
    if (!_componentsToAddOnStart) {
        // The queue belongs to the first root; a second one finds it closed and adds nothing.
        engine::Log::Error("KelvaneManager has already started: a second framework root adds no start-up components",
                           this);
        return;
    }
    // The destructor closes the queue on the way out, also when making a component throws.
    struct CloseQueue {
        ~CloseQueue() {
            _componentsToAddOnStart.reset();
            s_starting = false;
        }
    } close;
    s_starting = true;
    // An entry queued by a component created here is appended to the open queue and made in turn.
    for (std::size_t i = 0; i < _componentsToAddOnStart->size(); ++i) {
        // Moved out of the list first: the component's creation may queue another entry and
        // reallocate the vector, which would leave a reference into it dangling.
        AdditionalComponent entry = std::move((*_componentsToAddOnStart)[i]);
        engine::GameObject* target = &gameObject();
        if (entry.ChildObjectName) target = &engine::GameObject::Create(*entry.ChildObjectName, &transform());
        target->AddComponent(entry.Type());
    }
    // Counting from NotReachable makes the first poll, 3 seconds on, raise the event if there is a
    // network by then.
    s_PolledReachability = engine::NetworkReachability::NotReachable;
    InvokeRepeating(
        "PollReachability", [this] { PollReachability(); }, 3.f, 3.f);
}

void KelvaneManager::OnApplicationQuit() { PlatformUtils::StopWatchingSafeArea(); }

void KelvaneManager::PollReachability() {
    const engine::NetworkReachability now = engine::Application::internetReachability();
    if (now == s_PolledReachability) return;
    const bool wasNotReachable = s_PolledReachability == engine::NetworkReachability::NotReachable;
    // Stored before the event is raised, so a handler that reads PolledReachability() sees the new
    // value. The flag tells a regained connection (true) from a switch between two kinds of
    // network (false).
    s_PolledReachability = now;
    PolledReachabilityChanged.Raise(now, wasNotReachable);
}

void KelvaneManager::DoLater(std::function<void()> action) {
    _actionsToPerformLater.push_back(std::move(action));
    // Only the first action of a batch starts the routine; later ones share it. Without a live
    // root the action just stays in the list until Awake.
    if (_actionsToPerformLater.size() == 1 && RootExists(s_rootAlive, _behaviourToPerformWaitingActions))
        _behaviourToPerformWaitingActions->StartRoutine(_behaviourToPerformWaitingActions->PerformWaitingActions());
}

engine::Routine KelvaneManager::PerformWaitingActions() {
    co_await engine::NextFrame{};
    // After the swap the waiting list is empty, so an action that calls DoLater brings it to size
    // 1, starts a new routine and runs a frame later instead of in this loop.
    std::swap(_actionsToPerformLater, _actionsToPerformLaterSwap);
    std::vector<std::function<void()>>& taken = _actionsToPerformLaterSwap;
    const std::size_t count = taken.size();
    for (std::size_t i = 0; i < count; ++i) {
        // One failing action must not stop the others, nor leave the list full for ever.
        try {
            taken[i]();
        } catch (const std::exception& e) {
            engine::Log::Exception(e, this);
        }
    }
    // The list must be empty before the next swap, or actions that have already run would return
    // to the waiting list and run again.
    taken.clear();
}

}  // namespace Kelvane::Base::Runtime
