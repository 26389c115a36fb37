// A named input action (a key or gesture binding) that reports when it starts and when it is
// performed. A disabled action reports nothing.
#pragma once

#include <string>

#include "platform/engine/Event.h"

namespace engine {

class InputAction {
public:
    explicit InputAction(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    bool enabled() const { return m_enabled; }
    void Enable() { m_enabled = true; }
    void Disable() { m_enabled = false; }

    Event<> started;
    Event<> performed;

    // Called by the input backend.
    void Start() const {
        if (m_enabled) started.Raise();
    }
    void Perform() const {
        if (m_enabled) performed.Raise();
    }

private:
    std::string m_name;
    bool m_enabled = false;
};

}  // namespace engine
