// The pools of field objects, one per object type: object generation takes tiles, defenders,
// chargers, pickups, tutorial markers, dummies and the high-score marker from them and gives them
// back, so nothing on the field is created or destroyed during a run unless a pool runs dry.
#pragma once

#include <map>
#include <vector>

#include "game/Managers/cObjectPool.h"
#include "game/Managers/eObjectTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class cObjectPooling final : public engine::Component {
public:
    struct sObjectPoolType {
        eObjectTypes m_Type = eObjectTypes::NONE;
        cObjectPool m_Pool;
    };

    // The pools (set on the scene object before the component wakes).
    std::vector<sObjectPoolType> m_Pools;
    // Where idle objects are held, below the field.
    engine::Vector3 m_PooledPosition{0, -10, 0};

    // An object of the type, activated. A type with no pool logs an error and gives null.
    engine::Transform* Pop(eObjectTypes type);
    // Back into the type's pool, deactivated at once. A type with no pool logs an error and leaves
    // the object as it is.
    void Push(engine::Transform& object, eObjectTypes type);
    // Rebuilds the FIELD pool from the equipped stadium's tile template, then DEFENDER and CHARGER
    // from its defender and charger templates.
    void RecreateStadium();

    bool HasPool(eObjectTypes type) const;
    // Idle objects of the type (0 without a pool).
    int IdleCount(eObjectTypes type) const;
    cObjectPool* PoolOf(eObjectTypes type);

    void Awake() override;

private:
    std::map<eObjectTypes, std::size_t> m_PoolsLookup;  // index into m_Pools
};
