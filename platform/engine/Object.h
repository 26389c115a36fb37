// The base of everything the engine owns (objects and components): a name, an instance id, and
// the liveness token that checked references watch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::int64_t GetInstanceID() const { return m_instanceId; }
    // False once the engine has destroyed the object (the end of the frame after Destroy).
    bool IsAlive() const { return m_alive != nullptr; }
    // The object's text as logs show it: "name (Class)".
    virtual std::string ToString() const;

    // The liveness token: expires when the object dies.
    std::weak_ptr<void> AliveToken() const { return m_alive; }

protected:
    void Kill() { m_alive.reset(); }

private:
    std::int64_t m_instanceId;
    std::shared_ptr<void> m_alive;
};

// The demangled, namespace-free class name of an object's dynamic type.
std::string ClassNameOf(const Object& object);
std::string Demangle(const char* mangled);

}  // namespace engine
