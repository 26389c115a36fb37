/*
 * Routes requests for field objects to the pool of their type. Awake indexes the pools by type and
 * builds each one under this component's transform; before that, PoolOf finds nothing and Pop and
 * Push only log an error. RecreateStadium swaps the templates of three of the pools when the
 * stadium changes.
 */
#include "game/Managers/cObjectPooling.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cStadiumManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void cObjectPooling::Awake() {
    Main::ObjectPooling = this;
    m_PoolsLookup.clear();
    for (std::size_t i = 0; i < m_Pools.size(); ++i) {
        // The lookup holds positions in m_Pools, so the list must keep its order after this. If
        // two entries share a type, both are built but the later one takes the lookup.
        m_PoolsLookup[m_Pools[i].m_Type] = i;
        m_Pools[i].m_Pool.Init(::ToString(m_Pools[i].m_Type), &transform(), m_PooledPosition);
    }
}

cObjectPool* cObjectPooling::PoolOf(eObjectTypes type) {
    auto it = m_PoolsLookup.find(type);
    // Points into the vector's storage, so the pointer must not be kept across a change that grows
    // m_Pools.
    return it == m_PoolsLookup.end() ? nullptr : &m_Pools[it->second].m_Pool;
}

bool cObjectPooling::HasPool(eObjectTypes type) const { return m_PoolsLookup.count(type) != 0; }

int cObjectPooling::IdleCount(eObjectTypes type) const {
    auto it = m_PoolsLookup.find(type);
    return it == m_PoolsLookup.end() ? 0 : m_Pools[it->second].m_Pool.IdleCount();
}

engine::Transform* cObjectPooling::Pop(eObjectTypes type) {
    cObjectPool* pool = PoolOf(type);
    if (!pool) {
        engine::Log::Error(std::string("No object pool of type ") + ::ToString(type), this);
        return nullptr;
    }
    return pool->Pop();
}

void cObjectPooling::Push(engine::Transform& object, eObjectTypes type) {
    cObjectPool* pool = PoolOf(type);
    if (!pool) {
        engine::Log::Error(std::string("No object pool of type ") + ::ToString(type), this);
        return;
    }
    pool->Push(object);
}

void cObjectPooling::RecreateStadium() {
    if (!Main::StadiumManager) return;
    const cStadiumManager::cStadiumPrefabs* stadium = nullptr;
    // The loop runs to the end, so the last matching record wins. Null records and those without a
    // template set are passed over.
    for (const auto& s : Main::StadiumManager->m_Stadiums)
        if (s && s->m_StadiumType == Main::StadiumManager->m_EquippedStadium && !s->m_StadiumPrefabs.empty())
            stadium = &s->m_StadiumPrefabs.front();
    if (!stadium) return;
    if (cObjectPool* field = PoolOf(eObjectTypes::FIELD)) field->SetPrefab(stadium->m_ObjectPrefab);
    if (cObjectPool* defenders = PoolOf(eObjectTypes::DEFENDER)) defenders->SetPrefab(stadium->m_DefendersPrefab);
    if (cObjectPool* chargers = PoolOf(eObjectTypes::CHARGER)) chargers->SetPrefab(stadium->m_ChargersPrefab);
}
