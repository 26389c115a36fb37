/*
 * Pairs names with assets by index; a key without a reference stays in the map with null, so three
 * keys and two references give a null third entry.
 */
#include "framework/Runtime/ManagedAssets.h"

namespace Kelvane::Base::Runtime {

std::map<std::string, engine::Object*> ManagedAssets::Inflate(const std::vector<std::string>& assetKeys,
                                                              const std::vector<engine::Object*>& assetReferences) {
    std::map<std::string, engine::Object*> map;
    for (std::size_t i = 0; i < assetKeys.size(); ++i)
        map[assetKeys[i]] = i < assetReferences.size() ? assetReferences[i] : nullptr;
    return map;
}

}  // namespace Kelvane::Base::Runtime
