/*
 * Plays keyframe clips on game objects, advancing them once per run of the world's animation hook.
 * Enabling an Animation puts it in a shared registry and disabling removes it; StepAll walks that
 * list and calls Advance, which moves the time and samples the clip onto the object. Play and Stop
 * only change which clip is current and its time.
 */
#include "platform/engine/Animation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

struct Registry {
    World* world = nullptr;
    // Holds the enabled Animations, whether or not a clip is running on them.
    std::vector<Ref<Animation>> playing;
};
Registry g_registry;
const bool g_reset = StaticReset::Register([] { g_registry = Registry{}; });

void StepAll() {
    // Works on a copy, since a step that enables or disables an Animation changes the list.
    const auto animations = g_registry.playing;
    for (const Ref<Animation>& ref : animations)
        if (Animation* a = ref.get(); a && a->isActiveAndEnabled())
            World::Guard(a, [&] { a->Advance(Time::deltaTime()); });
    std::erase_if(g_registry.playing, [](const Ref<Animation>& r) { return !r; });
}

}  // namespace

void Animation::AddClip(std::shared_ptr<const AnimationClip> added) {
    if (!added) return;
    // Must come before the move, which empties the pointer; the first clip added becomes the
    // default.
    if (clip.empty()) clip = added->name;
    m_clips[added->name] = std::move(added);
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    const auto it = m_clips.find(name);
    return it != m_clips.end() ? it->second.get() : nullptr;
}

bool Animation::Play(const std::string& name) {
    auto it = m_clips.find(name);
    if (it == m_clips.end()) {
        Log::Warning("The animation clip '" + name + "' could not be played because it is not on the Animation", this);
        return false;
    }
    m_playing = it->second;
    m_time = 0;
    Sample();
    return true;
}

void Animation::Stop() {
    m_playing.reset();
    m_time = 0;
}

void Animation::Sample() {
    if (m_playing) m_playing->Sample(gameObject(), m_time);
}

bool Animation::Culled() const {
    if (cullingType == AnimationCullingType::AlwaysAnimate) return false;
    for (const auto* r : gameObject().GetComponentsInChildren<MeshRenderer>())
        if (r->isActiveAndEnabled()) return false;
    for (const auto* g : gameObject().GetComponentsInChildren<Graphic>())
        if (g->isActiveAndEnabled()) return false;
    // Reached also when there is nothing to draw at all, so such an object counts as culled.
    return true;
}

void Animation::Advance(float deltaTime) {
    // Time stands still while culled, so the clip later resumes where it was.
    if (!m_playing || Culled()) return;
    m_time += deltaTime;
    const float length = m_playing->length;
    // With length 2, time 1.9 and a step of 0.3, a single run is clamped to 2 and samples its end
    // pose, while a loop wraps 2.2 to 0.2.
    if (m_time >= length && !m_playing->loop) {
        m_time = length;
        Sample();
        m_playing.reset();
        return;
    }
    // The length test avoids fmod by zero, which gives NaN.
    if (m_playing->loop && length > 0) m_time = std::fmod(m_time, length);
    Sample();
}

void Animation::OnEnable() {
    World& world = World::Current();
    // The hook is added once per world, or each clip would advance several times per step.
    if (g_registry.world != &world) {
        g_registry.world = &world;
        world.AddAnimationHook(StepAll);
    }
    std::erase_if(g_registry.playing, [&](const Ref<Animation>& r) { return !r || r.get() == this; });
    g_registry.playing.emplace_back(this);
    // A clip interrupted by disabling is still set and carries on; otherwise the default starts
    // afresh.
    if (playAutomatically && !clip.empty() && !m_playing) Play(clip);
}

void Animation::OnDisable() {
    std::erase_if(g_registry.playing, [&](const Ref<Animation>& r) { return !r || r.get() == this; });
}

}  // namespace engine
