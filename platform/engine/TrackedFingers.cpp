/*
 * Turns touches into fingers with small indices and raises down, move and up events for them.
 * Enable hooks Process into the current world's input step, and Process keeps a map from touch id
 * to finger between steps. ResetDevice forgets the fingers without raising events and lists their
 * ids as ignored, so those touches stay silent until they end or begin anew.
 */
#include "platform/engine/TrackedFingers.h"

#include <algorithm>
#include <map>

#include "platform/engine/StaticReset.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

struct State {
    World* world = nullptr;         // the world whose input step runs the tracking
    std::map<int, Finger> fingers;  // backend touch id -> finger
    std::map<int, bool> ignored;    // touches forgotten by ResetDevice, until they end
};
State g_state;

const bool g_reset = StaticReset::Register([] {
    g_state = State{};
    TrackedFingers::onFingerDown.Clear();
    TrackedFingers::onFingerMove.Clear();
    TrackedFingers::onFingerUp.Clear();
});

// With indices 0 and 2 in use this gives 1, so the index of a lifted finger is used again.
int LowestFreeIndex() {
    for (int index = 0;; ++index) {
        const bool used = std::any_of(g_state.fingers.begin(), g_state.fingers.end(),
                                      [&](const auto& entry) { return entry.second.index == index; });
        if (!used) return index;
    }
}

}  // namespace

void TrackedFingers::Enable() {
    World& world = World::Current();
    // A second hook on the same world would raise every move twice a step.
    if (g_state.world == &world) return;
    g_state.world = &world;
    world.AddInputHook([] { Process(Input::touches()); });
}

// The stored pointer is only compared, never followed, so it may outlast its world.
bool TrackedFingers::enabled() { return g_state.world != nullptr && g_state.world == World::TryCurrent(); }

void TrackedFingers::ResetDevice() {
    for (const auto& [id, finger] : g_state.fingers) g_state.ignored[id] = true;
    g_state.fingers.clear();
}

int TrackedFingers::activeFingerCount() { return static_cast<int>(g_state.fingers.size()); }

void TrackedFingers::Process(const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        const bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (auto ignored = g_state.ignored.find(touch.fingerId); ignored != g_state.ignored.end()) {
            // A new press with the same id is a fresh finger; anything else belongs to the old one.
            if (touch.phase != TouchPhase::Began) {
                if (ends) g_state.ignored.erase(ignored);
                continue;
            }
            g_state.ignored.erase(ignored);
        }
        auto known = g_state.fingers.find(touch.fingerId);
        if (touch.phase == TouchPhase::Began) {
            // A repeated Began for a tracked touch keeps the first finger and raises nothing.
            if (known != g_state.fingers.end()) continue;
            Finger finger{LowestFreeIndex(), touch.position};
            g_state.fingers.emplace(touch.fingerId, finger);
            onFingerDown.Raise(finger);
            continue;
        }
        // A touch already down when tracking began has no finger, so it goes unreported until its
        // next Began.
        if (known == g_state.fingers.end()) continue;
        // A copy, because erasing the entry invalidates known while the event still needs the
        // finger.
        Finger finger = known->second;
        finger.screenPosition = touch.position;
        if (ends) {
            // Removed before the event, so a listener that reads activeFingerCount no longer
            // counts it.
            g_state.fingers.erase(known);
            onFingerUp.Raise(finger);
        } else if (touch.phase == TouchPhase::Moved) {
            known->second = finger;
            onFingerMove.Raise(finger);
        }
    }
}

}  // namespace engine
