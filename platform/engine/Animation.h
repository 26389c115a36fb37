// The legacy animation component: named clips played one at a time at the animation step,
// posing the object by their curves. Culled by renderers, it stands still while no renderer (a
// mesh renderer or an interface graphic) on or below its object is active and enabled.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Component.h"

namespace engine {

enum class AnimationCullingType { AlwaysAnimate, BasedOnRenderers };

class Animation final : public Component {
public:
    AnimationCullingType cullingType = AnimationCullingType::AlwaysAnimate;
    bool playAutomatically = true;
    // Played when the object is enabled if playAutomatically, and by Play() without a name.
    std::string clip;

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    // The clip held under that name, or null.
    const AnimationClip* GetClip(const std::string& name) const;
    // False, with a warning, for a clip it does not hold.
    bool Play(const std::string& name);
    bool Play() { return Play(clip); }
    void Stop();
    bool isPlaying() const { return m_playing != nullptr; }
    bool IsPlaying(const std::string& name) const { return m_playing && m_playing->name == name; }
    float time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    // Poses the playing clip at the current time now.
    void Sample();
    // Whether the culling lets it move this step.
    bool Culled() const;

    // One animation step; the world's animation step calls it.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<std::string, std::shared_ptr<const AnimationClip>> m_clips;
    std::shared_ptr<const AnimationClip> m_playing;
    float m_time = 0;
};

}  // namespace engine
