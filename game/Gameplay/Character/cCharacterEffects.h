// The player's effects: the stadium's running trail, the respawn burst, the fire and its running-out
// look, and the collision and star bursts, which come from small pools so that several play at once
// and stay where they started. An effect object plays while it is shown.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "game/Managers/eStadiums.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class cCharacterEffects : public engine::Component {
public:
    enum class eEffect : std::int32_t {
        RUNNING = 0,
        RESPAWN = 1,
        ON_FIRE = 2,
        ON_FIRE_DEPLETING = 3,
        COLLISION = 4,
        STAR_COLLECT = 5,
        GEM_COLLECT = 6,
    };

    struct sStadiumFx {
        eStadiums m_Stadium = eStadiums::NONE;
        // May be empty: a stadium without a running trail.
        engine::Ref<engine::GameObject> m_Running_FX;
    };

    void PlayEffect(eEffect effect);
    void StopEffect(eEffect effect);
    // Everything hidden and stopped; the pooled bursts back under the player.
    void StopAllEffects();

    // Fills the stadium lookup.
    void Awake() override;

    // Set on the scene object.
    std::vector<sStadiumFx> m_StadiumFX;
    std::map<eStadiums, sStadiumFx> m_StadiumFXLookup;
    engine::Ref<engine::GameObject> m_Respawn_FX;
    engine::Ref<engine::GameObject> m_OnFire_FX;
    engine::Ref<engine::GameObject> m_OnFire_Depleting_FX;
    engine::Ref<engine::GameObject> m_Collision_FX;
    std::vector<engine::Ref<engine::GameObject>> m_CollisionPool;
    std::int32_t m_CollisionPoolIndex = 0;
    engine::Ref<engine::GameObject> m_Star_FX;
    std::vector<engine::Ref<engine::GameObject>> m_StarPool;
    std::int32_t m_StarPoolIndex = 0;
    engine::Ref<engine::GameObject> m_Gem_FX;

private:
    // The equipped stadium's running trail, or null.
    engine::GameObject* RunningEffect() const;
    void PlayPooled(std::vector<engine::Ref<engine::GameObject>>& pool, std::int32_t& index);
    void GatherPool(std::vector<engine::Ref<engine::GameObject>>& pool);
};
