/*
 * Records the first object of each script class, keeps a running text of the scripts reported, and
 * can put the whole registry back to its defaults. A second object of a class is logged as an
 * error and does not replace the first, but it still gets its line in the text.
 */
#include "framework/Runtime/Main.h"

#include <typeinfo>

#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Time.h"

namespace {
const bool g_reset = engine::StaticReset::Register([] { Main::Reset(); });
}

void Main::ClassInitialised(const engine::Object& script) {
    // For a polymorphic object typeid gives the most derived class, so two different scripts don't
    // collide under their shared base.
    const std::type_index type(typeid(script));
    auto it = m_InitialisedClasses.find(type);
    if (it != m_InitialisedClasses.end()) {
        engine::Log::Error("Class " + script.ToString() + " already initialised -> " + it->second->ToString());
    } else {
        m_InitialisedClasses.emplace(type, &script);
    }
    m_ScriptExecutionDebugMessage = m_ScriptExecutionDebugMessage + "[" + std::to_string(engine::Time::frameCount()) +
                                    "] " + script.ToString() + "\n";
}

void Main::ShowScriptExecutionDebugMessage() { engine::Log::Warning(m_ScriptExecutionDebugMessage); }

void Main::Debug(const engine::Object&, bool) {}

void Main::Reset() {
// Value-initialises the entry by its declared type, so plain pointers become null and the map and
// text become empty.
#define RB_MAIN_RESET(type, name) name = decltype(name){};
    RB_MAIN_ENTRIES(RB_MAIN_RESET)
#undef RB_MAIN_RESET
}
