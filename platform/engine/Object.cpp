/*
 * Gives each object a unique id from an atomic counter and a token whose weak copies expire with
 * it, and turns a dynamic type into a readable class name.
 */
#include "platform/engine/Object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <typeinfo>

namespace engine {

namespace {
std::atomic<std::int64_t> g_nextInstanceId{1};
}

Object::Object() : m_instanceId(g_nextInstanceId.fetch_add(1)), m_alive(std::make_shared<char>(0)) {}

Object::~Object() = default;

std::string Object::ToString() const { return ClassNameOf(*this); }

std::string Demangle(const char* mangled) {
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // When demangling fails, the mangled name itself is the result; free accepts the null pointer
    // of that case.
    std::string name = (status == 0 && text) ? text : mangled;
    std::free(text);
    return name;
}

std::string ClassNameOf(const Object& object) {
    std::string name = Demangle(typeid(object).name());
    // Keep the class itself, not its namespaces (template arguments may hold '::' too).
    const auto templ = name.find('<');
    // Searching backwards from the '<' keeps template arguments whole: engine::Pool<a::B> becomes
    // Pool<a::B>.
    const auto cut = name.rfind("::", templ == std::string::npos ? std::string::npos : templ);
    if (cut != std::string::npos) name = name.substr(cut + 2);
    return name;
}

}  // namespace engine
