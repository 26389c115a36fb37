/*
 * Delivers display changes to registered listeners from a worker thread that runs while there is
 * someone to tell. The first registration starts the thread, and removing the last listener stops
 * it. Run waits for queued display ids; when a wait ends with none, it has the main thread compare
 * screen sizes, and a difference comes back through NotifyDisplayChanged as a queued id. m_mutex
 * guards the listeners and the queue, while the thread handle is managed outside it.
 */
#include "platform/android/DesktopDisplayManager.h"

#include <atomic>
#include <chrono>

#include "platform/engine/Application.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"

namespace android {

// The screen size belongs to the main thread, so the manager's thread asks the main thread to
// compare it with the size last seen instead of reading it itself; one check is pending at a time.
struct DesktopDisplayManager::Watch {
    // Set by the worker when it posts a check and cleared by the main thread when the check runs,
    // so a slow main thread does not collect a backlog of checks.
    std::atomic<bool> pending{false};
    int width = 0, height = 0;  // main thread only
};

namespace {

constexpr auto kCheckInterval = std::chrono::milliseconds(100);

[[maybe_unused]] const bool registered =
    engine::StaticReset::Register([] { DesktopDisplayManager::Instance()->Stop(); });

const AndroidJavaObject* ListenerArg(const JavaArgs& args) {
    if (args.empty()) throw AndroidJavaException("java.lang.IllegalArgumentException: listener must not be null");
    const auto* listener = std::get_if<std::shared_ptr<AndroidJavaObject>>(&args[0]);
    if (!listener || !*listener)
        throw AndroidJavaException("java.lang.IllegalArgumentException: listener must not be null");
    return listener->get();
}

}  // namespace

const std::shared_ptr<DesktopDisplayManager>& DesktopDisplayManager::Instance() {
    static const auto instance = std::make_shared<DesktopDisplayManager>();
    return instance;
}

DesktopDisplayManager::~DesktopDisplayManager() { Stop(); }

JavaValue DesktopDisplayManager::Call(const std::string& method, const JavaArgs& args) {
    if (method == "registerDisplayListener") {
        ListenerArg(args);
        {
            std::lock_guard lock(m_mutex);
            m_listeners.push_back(std::get<std::shared_ptr<AndroidJavaObject>>(args[0]));
        }
        StartIfIdle();
        return {};
    }
    if (method == "unregisterDisplayListener") {
        const AndroidJavaObject* listener = ListenerArg(args);
        bool none;
        {
            std::lock_guard lock(m_mutex);
            // Compares the Java objects behind the wrappers, because the same listener may arrive
            // in a different wrapper. A listener registered twice is removed completely by one
            // call.
            std::erase_if(m_listeners, [&](const auto& l) { return &l->impl() == &listener->impl(); });
            none = m_listeners.empty();
        }
        // Stop takes m_mutex itself, so it must be called after the block above has released it.
        if (none) Stop();
        return {};
    }
    throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + method + " on the display manager");
}

void DesktopDisplayManager::StartIfIdle() {
    if (m_thread.joinable()) return;
    m_watch = std::make_shared<Watch>();
    // The starting size is read here, on the main thread and before the worker exists, so the
    // first check reports only a change made since registration.
    m_watch->width = engine::Screen::width();
    m_watch->height = engine::Screen::height();
    m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
}

void DesktopDisplayManager::NotifyDisplayChanged(int displayId) {
    {
        std::lock_guard lock(m_mutex);
        m_changes.push_back(displayId);
    }
    m_wake.notify_all();
}

std::size_t DesktopDisplayManager::listenerCount() const {
    std::lock_guard lock(m_mutex);
    return m_listeners.size();
}

void DesktopDisplayManager::Stop() {
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_wake.notify_all();
        // A thread cannot join itself, so a Stop reached from a listener on the worker detaches
        // it, and Run leaves at its next stop check.
        if (m_thread.get_id() == std::this_thread::get_id()) m_thread.detach();
        else m_thread.join();
    }
    // Locked only after the join: the worker needs m_mutex to finish, and holding it while joining
    // would deadlock.
    std::lock_guard lock(m_mutex);
    m_listeners.clear();
    m_changes.clear();
}

void DesktopDisplayManager::Run(std::stop_token stop) {
    // A local copy keeps this run's Watch even if a later start replaces m_watch.
    const std::shared_ptr<Watch> watch = m_watch;
    const std::weak_ptr<DesktopDisplayManager> self = weak_from_this();
    while (!stop.stop_requested()) {
        std::unique_lock lock(m_mutex);
        // Returns on a queued change, on a stop request or after the interval, so the two checks
        // below must tell these cases apart.
        m_wake.wait_for(lock, stop, kCheckInterval, [&] { return !m_changes.empty(); });
        if (stop.stop_requested()) return;
        if (m_changes.empty()) {
            lock.unlock();
            if (!watch->pending.exchange(true)) {
                // The task owns the Watch but holds the manager only weakly, so a task still
                // queued does not keep the manager alive.
                engine::PostToMain([watch, self] {
                    watch->pending = false;
                    const int width = engine::Screen::width(), height = engine::Screen::height();
                    if (width == watch->width && height == watch->height) return;
                    watch->width = width;
                    watch->height = height;
                    if (auto manager = self.lock()) manager->NotifyDisplayChanged(kDefaultDisplay);
                });
            }
            continue;
        }
        const int displayId = m_changes.front();
        m_changes.pop_front();
        // Listeners are called from a copy with the lock released, so they can register,
        // unregister or notify without deadlocking.
        const auto listeners = m_listeners;
        lock.unlock();
        for (const auto& listener : listeners) {
            try {
                listener->Call("onDisplayChanged", displayId);
            } catch (const std::exception&) {
                // One failing listener must not keep the others from hearing of the change.
            }
        }
    }
}

}  // namespace android
