// Turns the build's parallel arrays of asset names and assets into a map.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace Kelvane::Base::Runtime {

class ManagedAssets {
public:
    // Key i maps to reference i; a later duplicate key overwrites an earlier one. The arrays have
    // the same length; extra references without a key are ignored.
    static std::map<std::string, engine::Object*> Inflate(const std::vector<std::string>& assetKeys,
                                                          const std::vector<engine::Object*>& assetReferences);
};

}  // namespace Kelvane::Base::Runtime
