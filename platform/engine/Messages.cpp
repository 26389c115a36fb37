/*
 * Collects texts and closures in one mutex-guarded queue and works through it in sending order
 * when DeliverPending is called. A filled closure marks an entry as posted work; otherwise the
 * entry is text for a named object, which is looked up only at delivery.
 */
#include "platform/engine/Messages.h"

#include <mutex>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
struct Pending {
    std::string objectName, method, text;
    std::function<void()> closure;
};
std::mutex g_mutex;
std::vector<Pending> g_queue;

const bool g_reset = StaticReset::Register([] {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
});
}  // namespace

void Messages::SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back({objectName, method, text, nullptr});
}

void Messages::PostToMain(std::function<void()> closure) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back({{}, {}, {}, std::move(closure)});
}

void Messages::DeliverPending() {
    std::vector<Pending> batch;
    {
        std::lock_guard lock(g_mutex);
        // Taking the whole queue under a short lock lets handlers send again without a deadlock;
        // what they add waits for the next call.
        batch.swap(g_queue);
    }
    for (auto& m : batch) {
        if (m.closure) {
            World::Guard(nullptr, m.closure);
            continue;
        }
        GameObject* target = GameObject::Find(m.objectName);
        if (!target) {
            Log::Warning("SendMessage: object " + m.objectName + " not found!");
            continue;
        }
        bool received = false;
        // The pointers are copied first so that a handler adding a component cannot upset the
        // walk. Each component gets the message, even after another has accepted it.
        std::vector<Component*> comps;
        for (auto& c : target->components()) comps.push_back(c.get());
        for (Component* c : comps) received |= c->ReceiveMessage(m.method, m.text);
        if (!received) Log::Warning("SendMessage " + m.method + " has no receiver on " + m.objectName);
    }
}

}  // namespace engine
