// The native bridge through which game code calls Android classes and objects by class name and
// method name. On the desktop, stand-in classes register themselves here and answer the calls; a
// call that nothing answers fails with AndroidJavaException, as a missing Java method would.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace android {

class AndroidJavaObject;

// One argument or result of a bridged call.
using JavaValue = std::variant<std::monostate, bool, int, long long, float, double, std::string, std::vector<int>,
                               std::vector<double>, std::vector<std::string>, std::shared_ptr<AndroidJavaObject>,
                               std::vector<long long>>;
using JavaArgs = std::vector<JavaValue>;

// Raised for an exception on the Java side (or a method that does not exist).
class AndroidJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a stand-in implements: instance calls of one Java object.
class JavaObjectImpl {
public:
    virtual ~JavaObjectImpl() = default;
    virtual JavaValue Call(const std::string& method, const JavaArgs& args) = 0;
};

// What a stand-in implements: static calls and static fields of one Java class.
class JavaClassImpl {
public:
    virtual ~JavaClassImpl() = default;
    virtual JavaValue CallStatic(const std::string& method, const JavaArgs& args);
    virtual JavaValue GetStatic(const std::string& field);
};

template <typename R>
R FromJava(const JavaValue& value, const std::string& what) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else {
        if (const R* r = std::get_if<R>(&value)) return *r;
        if constexpr (std::is_same_v<R, std::shared_ptr<AndroidJavaObject>>)
            if (std::holds_alternative<std::monostate>(value)) return nullptr;
        if constexpr (std::is_same_v<R, std::string>)
            if (std::holds_alternative<std::monostate>(value)) return std::string();
        throw AndroidJavaException("java.lang.ClassCastException: unexpected result type of " + what);
    }
}

class AndroidJavaObject {
public:
    explicit AndroidJavaObject(std::shared_ptr<JavaObjectImpl> impl) : m_impl(std::move(impl)) {}

    template <typename R = void, typename... A>
    R Call(const std::string& method, A&&... args) {
        return FromJava<R>(m_impl->Call(method, JavaArgs{JavaValue(std::forward<A>(args))...}), method);
    }
    JavaObjectImpl& impl() const { return *m_impl; }

private:
    std::shared_ptr<JavaObjectImpl> m_impl;
};

class AndroidJavaClass {
public:
    // Throws AndroidJavaException("java.lang.ClassNotFoundException: ...") for an unknown class.
    explicit AndroidJavaClass(const std::string& className);

    template <typename R = void, typename... A>
    R CallStatic(const std::string& method, A&&... args) {
        return FromJava<R>(m_impl->CallStatic(method, JavaArgs{JavaValue(std::forward<A>(args))...}), method);
    }
    template <typename R>
    R GetStatic(const std::string& field) {
        return FromJava<R>(m_impl->GetStatic(field), field);
    }

    // Stand-ins register their classes by Java class name; a later registration replaces it.
    static void Register(const std::string& className, std::shared_ptr<JavaClassImpl> impl);
    static void Unregister(const std::string& className);
    static bool IsRegistered(const std::string& className);

private:
    std::shared_ptr<JavaClassImpl> m_impl;
};

// The class that hands out the running activity in its static field "currentActivity".
inline constexpr const char* kPlayerClassName = "com.vurn.engine.VurnPlayer";

}  // namespace android
