/*
 * Keeps a process-wide map from Java class names to their implementations, guarded by one mutex.
 * Register must run before an AndroidJavaClass is constructed for that name, or the constructor
 * throws.
 */
#include "platform/android/AndroidJava.h"

#include <mutex>

namespace android {

namespace {
std::mutex g_mutex;
std::map<std::string, std::shared_ptr<JavaClassImpl>>& Classes() {
    // Built on first use, so a static initialiser in another file can register a class safely
    // whatever the initialisation order.
    static std::map<std::string, std::shared_ptr<JavaClassImpl>> classes;
    return classes;
}
}  // namespace

// The base implementation knows no methods, so every name ends in this exception.
JavaValue JavaClassImpl::CallStatic(const std::string& method, const JavaArgs&) {
    throw AndroidJavaException("java.lang.NoSuchMethodError: no static method " + method);
}

JavaValue JavaClassImpl::GetStatic(const std::string& field) {
    throw AndroidJavaException("java.lang.NoSuchFieldError: no static field " + field);
}

AndroidJavaClass::AndroidJavaClass(const std::string& className) {
    std::lock_guard lock(g_mutex);
    auto it = Classes().find(className);
    if (it == Classes().end()) throw AndroidJavaException("java.lang.ClassNotFoundException: " + className);
    m_impl = it->second;
}

void AndroidJavaClass::Register(const std::string& className, std::shared_ptr<JavaClassImpl> impl) {
    std::lock_guard lock(g_mutex);
    // A second registration under the same name replaces the first.
    Classes()[className] = std::move(impl);
}

void AndroidJavaClass::Unregister(const std::string& className) {
    std::lock_guard lock(g_mutex);
    Classes().erase(className);
}

bool AndroidJavaClass::IsRegistered(const std::string& className) {
    std::lock_guard lock(g_mutex);
    return Classes().count(className) > 0;
}

}  // namespace android
