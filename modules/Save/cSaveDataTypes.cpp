/*
 * Keeps two tables, each built on first use. Factories pairs a payload's type descriptor with a
 * function that makes the payload, and Registry maps the names a stream may carry to descriptors,
 * taking its payload entries from Factories. ToSaveData compares the descriptor of a graph's root
 * with the Factories keys by address. A payload entered in Factories is therefore both known by
 * name and convertible, while a type entered only in Registry has a name but is not accepted as a
 * root.
 */
#include "modules/Save/cSaveDataTypes.h"

#include <utility>
#include <vector>

#include "modules/Save/cSaveDataComponent_Achievements.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_Scores.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "platform/serialization/SystemTypeNames.h"

namespace Varnel::SaveData {
namespace {

using serialization::BoundType;
using serialization::SystemTypeNames;
using SaveData = cSaveDataComponent::cSaveData;
using Factory = std::unique_ptr<SaveData> (*)(const serialization::Node&);

// Filed under the game's library in Registry, unlike the platform types after it, which go under
// an empty library name.
const BoundType kPoint3{"Point3"};
const BoundType kStringList{"System.Collections.Generic.List`1[System.String]"};
const BoundType kInt32List{"System.Collections.Generic.List`1[System.Int32]"};
const BoundType kStringInt32Pair{"System.Collections.Generic.KeyValuePair`2[System.String,System.Int32]"};
const BoundType kStringStringPair{"System.Collections.Generic.KeyValuePair`2[System.String,System.String]"};
const BoundType kStringComparer{"System.Collections.Generic.GenericEqualityComparer`1[System.String]"};

// Gives each payload's FromGraph the same signature, so the table can hold plain function
// pointers; the unique_ptr to the derived class converts to one to the base.
template <typename T>
std::unique_ptr<SaveData> Make(const serialization::Node& node) {
    return T::FromGraph(node);
}

// The base payload reads nothing from its node: a default object results, whatever members the
// node carries.
std::unique_ptr<SaveData> MakeBase(const serialization::Node&) { return std::make_unique<SaveData>(); }

const std::vector<std::pair<const BoundType*, Factory>>& Factories() {
    static const std::vector<std::pair<const BoundType*, Factory>> factories{
        {&SaveData::StaticType(), &MakeBase},
        {&cSaveDataComponent_VurnStore::cSaveDataVurnStore::StaticType(),
         &Make<cSaveDataComponent_VurnStore::cSaveDataVurnStore>},
        {&cSaveDataComponent_Player::cSaveDataPlayer::StaticType(), &Make<cSaveDataComponent_Player::cSaveDataPlayer>},
        {&cSaveDataComponent_Stats::cSaveDataStats::StaticType(), &Make<cSaveDataComponent_Stats::cSaveDataStats>},
        {&cSaveDataComponent_Achievements::cSaveDataAchievements::StaticType(),
         &Make<cSaveDataComponent_Achievements::cSaveDataAchievements>},
        {&cSaveDataComponent_Scores::cSaveDataScores::StaticType(), &Make<cSaveDataComponent_Scores::cSaveDataScores>},
    };
    return factories;
}

}  // namespace

const serialization::TypeRegistry& cSaveDataTypes::Registry() {
    static const serialization::TypeRegistry registry = [] {
        serialization::TypeRegistry r;
        const std::string library(kLibrary);
        for (const auto& [type, factory] : Factories()) r.Add(library, std::string(type->name), *type);
        r.Add(library, std::string(cSaveDataComponent_VurnStore::cVurnStoreStrInt::StaticType().name),
              cSaveDataComponent_VurnStore::cVurnStoreStrInt::StaticType());
        r.Add(library, std::string(cSaveDataComponent_VurnStore::cVurnStoreStrStr::StaticType().name),
              cSaveDataComponent_VurnStore::cVurnStoreStrStr::StaticType());
        r.Add(library, std::string(kPoint3.name), kPoint3);
        // The key is the name SystemTypeNames composes for the element type; the descriptor it
        // leads to keeps the name given at the top.
        r.Add("", SystemTypeNames::ListOf(SystemTypeNames::kString), kStringList);
        r.Add("", SystemTypeNames::ListOf(SystemTypeNames::kInt32), kInt32List);
        r.Add("", SystemTypeNames::KeyValuePairOf(SystemTypeNames::kString, SystemTypeNames::kInt32), kStringInt32Pair);
        r.Add("", SystemTypeNames::KeyValuePairOf(SystemTypeNames::kString, SystemTypeNames::kString),
              kStringStringPair);
        r.Add("", SystemTypeNames::EqualityComparerOf(SystemTypeNames::kString), kStringComparer);
        return r;
    }();
    return registry;
}

std::unique_ptr<cSaveDataComponent::cSaveData> cSaveDataTypes::ToSaveData(const serialization::Node* root) {
    if (root == nullptr || root->kind != serialization::NodeKind::Class) return nullptr;
    for (const auto& [type, factory] : Factories()) {
        // Only the exact descriptor counts, not a base of it, so the base entry standing first
        // cannot catch a derived payload.
        if (root->type == type) return factory(*root);
    }
    return nullptr;
}

}  // namespace Varnel::SaveData
