// The root of the in-house framework: publishes the build's identity and settings when created,
// creates the service components queued before the first scene on child objects when it starts,
// runs deferred actions one frame later, and polls network reachability every 3 seconds.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Kelvane::Base::Runtime {

struct KelvaneConfig;

class KelvaneManager : public engine::Component {
public:
    // A queued start-up component: how to make it, and the child object to put it on (none: the
    // root's own object).
    struct AdditionalComponent {
        std::function<std::unique_ptr<engine::Component>()> Type;
        std::optional<std::string> ChildObjectName;
    };

    // The build's configuration asset; set by the scene and required.
    const KelvaneConfig* config = nullptr;

    int ExecutionOrder() const override;
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

    // Queues a component to create on a child object of that name when the root starts (a component
    // made by the start queues into the same pass). Throws
    // std::logic_error("KelvaneManager has already started") once the root has started.
    template <typename T>
    static void AddComponentOnStart(std::optional<std::string> childObjectName) {
        Enqueue({[] { return std::unique_ptr<engine::Component>(new T()); }, std::move(childObjectName)});
    }
    // Runs the action on the main thread one frame later.
    static void DoLater(std::function<void()> action);
    // Engine-called every 3 seconds once the root has started.
    void PollReachability();

    static inline engine::Event<engine::NetworkReachability, bool> PolledReachabilityChanged;
    static inline engine::Event<const std::string&, const std::string&> PresentedViewControllerChanged;

    static engine::NetworkReachability PolledReachability() { return s_PolledReachability; }
    static const std::string& PresentedViewControllerClassName() { return s_PresentedViewControllerClassName; }
    static const std::string& AppIdentifier() { return s_AppIdentifier; }
    static int P4Version() { return s_P4Version; }
    static const std::string& BuildVersion() { return s_BuildVersion; }
    static const std::string& BuildYear() { return s_BuildYear; }
    static const std::map<std::string, std::string>& Settings() { return s_Settings; }
    static const std::map<std::string, engine::Object*>& Assets() { return s_Assets; }

    // Back to the state of a fresh process (tests).
    static void ResetStatics();

private:
    static void Enqueue(AdditionalComponent component);
    engine::Routine PerformWaitingActions();

    static inline engine::NetworkReachability s_PolledReachability = engine::NetworkReachability::NotReachable;
    static inline std::string s_PresentedViewControllerClassName;
    static inline std::string s_AppIdentifier;
    static inline int s_P4Version = 0;
    static inline std::string s_BuildVersion;
    static inline std::string s_BuildYear;
    static inline std::map<std::string, std::string> s_Settings;
    static inline std::map<std::string, engine::Object*> s_Assets;
    // Open (empty) from the first use until the root starts; closed (nullopt) for ever after.
    static inline std::optional<std::vector<AdditionalComponent>> _componentsToAddOnStart{std::in_place};
    // The root is making the queued components; an entry queued now is made in the same pass.
    static inline bool s_starting = false;
    static inline std::vector<std::function<void()>> _actionsToPerformLater;
    static inline std::vector<std::function<void()>> _actionsToPerformLaterSwap;
    static inline KelvaneManager* _behaviourToPerformWaitingActions = nullptr;
    static inline std::weak_ptr<void> s_rootAlive;
};

}  // namespace Kelvane::Base::Runtime
