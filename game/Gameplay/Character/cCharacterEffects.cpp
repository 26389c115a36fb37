/*
 * Shows and hides effect objects and starts and stops the sounds that go with them. PlayEffect and
 * StopEffect pick the object by effect; the running trail is looked up by equipped stadium in a
 * map that Awake fills, so Awake must come first. Collision and star bursts rotate through pools
 * whose instances are detached from the player while they play, and StopAllEffects hides them and
 * attaches them again.
 */
#include "game/Gameplay/Character/cCharacterEffects.h"

#include <optional>

#include "framework/Runtime/Main.h"
#include "game/Managers/cStadiumManager.h"
#include "modules/Audio/cAudioManager.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& effect, bool shown) {
    if (effect) effect->SetActive(shown);
}

// Hiding first matters: an object still shown from last time would not start again from another
// SetActive(true) alone.
void Restart(const engine::Ref<engine::GameObject>& effect) {
    Show(effect, false);
    Show(effect, true);
}

void PlaySound(cAudioManager::eSound sound) {
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(sound);
}

void StopSound(cAudioManager::eSound sound) {
    if (Main::AudioManager) Main::AudioManager->StopSound(sound, false);
}

// The equipped stadium's footsteps, which loop for as long as its running trail shows.
std::optional<cAudioManager::eSound> RunningSound() {
    if (!Main::StadiumManager) return std::nullopt;
    const auto stadium =
        Main::StadiumManager->GetStadium(static_cast<std::int32_t>(Main::StadiumManager->m_EquippedStadium));
    if (!stadium) return std::nullopt;
    return stadium->m_PlayerRunningSFX;
}

}  // namespace

void cCharacterEffects::PlayEffect(eEffect effect) {
    switch (effect) {
        case eEffect::RUNNING:
            if (engine::GameObject* running = RunningEffect()) running->SetActive(true);
            if (const auto sound = RunningSound(); sound && Main::AudioManager)
                Main::AudioManager->TryPlaySound(*sound, std::nullopt, false);
            break;
        case eEffect::RESPAWN: Restart(m_Respawn_FX); break;
        case eEffect::GEM_COLLECT: Restart(m_Gem_FX); break;
        case eEffect::ON_FIRE:
            Show(m_OnFire_FX, true);
            PlaySound(cAudioManager::eSound::SFX_ONFIRE_LOOP);
            break;
        case eEffect::ON_FIRE_DEPLETING:
            // The full fire goes first, so that the two looks and their loops do not run together.
            StopEffect(eEffect::ON_FIRE);
            Show(m_OnFire_Depleting_FX, true);
            PlaySound(cAudioManager::eSound::SFX_ONFIREDEPLETING_LOOP);
            break;
        case eEffect::COLLISION: PlayPooled(m_CollisionPool, m_CollisionPoolIndex); break;
        case eEffect::STAR_COLLECT: PlayPooled(m_StarPool, m_StarPoolIndex); break;
    }
}

void cCharacterEffects::StopEffect(eEffect effect) {
    switch (effect) {
        case eEffect::ON_FIRE:
            Show(m_OnFire_FX, false);
            StopSound(cAudioManager::eSound::SFX_ONFIRE_LOOP);
            break;
        case eEffect::ON_FIRE_DEPLETING:
            Show(m_OnFire_Depleting_FX, false);
            StopSound(cAudioManager::eSound::SFX_ONFIREDEPLETING_LOOP);
            break;
        case eEffect::RUNNING:
            if (engine::GameObject* running = RunningEffect()) running->SetActive(false);
            if (const auto sound = RunningSound()) StopSound(*sound);
            break;
        // Bursts are left to run out by themselves; StopAllEffects is what hides them early.
        case eEffect::RESPAWN:
        case eEffect::COLLISION:
        case eEffect::STAR_COLLECT:
        case eEffect::GEM_COLLECT: break;
    }
}

void cCharacterEffects::StopAllEffects() {
    StopEffect(eEffect::RUNNING);
    Show(m_Respawn_FX, false);
    StopEffect(eEffect::ON_FIRE);
    StopEffect(eEffect::ON_FIRE_DEPLETING);
    GatherPool(m_CollisionPool);
    GatherPool(m_StarPool);
    m_CollisionPoolIndex = 0;
    m_StarPoolIndex = 0;
    Show(m_Gem_FX, false);
}

void cCharacterEffects::Awake() {
    // If a stadium is listed twice, the later entry wins.
    for (const sStadiumFx& fx : m_StadiumFX) m_StadiumFXLookup[fx.m_Stadium] = fx;
}

engine::GameObject* cCharacterEffects::RunningEffect() const {
    // Read anew on each call, so a start and a stop reach the same trail only while the equipped
    // stadium stays the same.
    const eStadiums stadium = Main::StadiumManager ? Main::StadiumManager->m_EquippedStadium : eStadiums::DEFAULT;
    const auto found = m_StadiumFXLookup.find(stadium);
    return found == m_StadiumFXLookup.end() ? nullptr : found->second.m_Running_FX.get();
}

void cCharacterEffects::PlayPooled(std::vector<engine::Ref<engine::GameObject>>& pool, std::int32_t& index) {
    if (pool.empty()) return;
    // The index is a field kept apart from the pool, so one that no longer fits the pool's size
    // starts again at 0.
    if (index < 0 || static_cast<std::size_t>(index) >= pool.size()) index = 0;
    const engine::Ref<engine::GameObject> instance = pool[static_cast<std::size_t>(index)];
    // Advanced before the null check, so an empty slot is passed over next time instead of
    // blocking the pool. With three instances the index goes 0, 1, 2, 0, and a fourth quick burst
    // takes over the first instance.
    index = (index + 1) % static_cast<std::int32_t>(pool.size());
    if (!instance) return;
    const engine::Vector3 at = transform().position();
    // Detached so that the burst stays behind as the player runs on, and placed before Restart so
    // that it starts at the new spot.
    instance->transform().SetParent(nullptr);
    instance->transform().SetPosition(at);
    Restart(instance);
}

void cCharacterEffects::GatherPool(std::vector<engine::Ref<engine::GameObject>>& pool) {
    for (const auto& instance : pool) {
        if (!instance) continue;
        instance->SetActive(false);
        instance->transform().SetParent(&transform());
        // Zeroed after the change of parent, because the local position is measured from the
        // player only from then on.
        instance->transform().localPosition = engine::Vector3::zero();
    }
}
