// A checked reference to an engine object: it tests empty once its target has been destroyed, so
// a reference that outlives its target never dangles.
#pragma once

#include <memory>

#include "platform/engine/Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <typename U>
    Ref(const Ref<U>& other) : m_target(other.m_target), m_alive(other.m_alive) {}

    void Reset(T* target = nullptr) {
        m_target = target;
        m_alive = target ? static_cast<const Object*>(target)->AliveToken() : std::weak_ptr<void>{};
    }

    // The target, or null once it was destroyed.
    T* get() const { return (m_target && !m_alive.expired()) ? m_target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <typename U>
    friend class Ref;
    T* m_target = nullptr;
    std::weak_ptr<void> m_alive;
};

}  // namespace engine
