// Shader property ids and global shader values. A property name maps to one id for the whole run,
// so a per-frame setter can skip the name; a global float is seen by every material that does not
// set the property itself.
#pragma once

#include <string>

namespace engine {

class Shader {
public:
    // The same id for the same name, every call; ids start at 1.
    static int PropertyToID(const std::string& name);
    // The name of an id; "" for an id never handed out.
    static std::string PropertyName(int id);

    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(const std::string& name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    // 0 when never set.
    static float GetGlobalFloat(int id);
    static float GetGlobalFloat(const std::string& name) { return GetGlobalFloat(PropertyToID(name)); }
};

}  // namespace engine
