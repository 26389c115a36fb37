/*
 * Runs posted tasks on one worker thread that the first Post starts. Post fills the queue, Run
 * empties it, WaitIdle watches for it to drain and Stop joins the thread; they share one mutex and
 * one condition variable. The mutex is released while a task runs, so a task may itself post more.
 */
#include "platform/android/DesktopUiThread.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"

namespace android {

namespace {

struct UiThread {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> tasks;
    bool busy = false;
    bool stopping = false;
    std::thread thread;
    std::thread::id id;

    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [&] { return stopping || !tasks.empty(); });
            if (tasks.empty()) return;
            auto task = std::move(tasks.front());
            tasks.pop_front();
            // Set in the same locked stretch as the pop; otherwise WaitIdle could see an empty
            // queue while this task is still to run.
            busy = true;
            lock.unlock();
            try {
                task();
            } catch (const std::exception& e) {
                engine::PostToMain([message = std::string(e.what())] { engine::Log::Error("UI thread: " + message); });
            }
            lock.lock();
            busy = false;
            changed.notify_all();
        }
    }
};

UiThread& U() {
    static UiThread ui;
    return ui;
}

[[maybe_unused]] const bool registered = engine::StaticReset::Register([] { DesktopUiThread::Stop(); });

}  // namespace

void DesktopUiThread::Post(std::function<void()> task) {
    UiThread& ui = U();
    std::lock_guard lock(ui.mutex);
    ui.tasks.push_back(std::move(task));
    if (!ui.thread.joinable()) {
        ui.stopping = false;
        // The new thread blocks on the mutex held here, so ui.id is set before its first task can
        // ask IsCurrent.
        ui.thread = std::thread([&ui] { ui.Run(); });
        ui.id = ui.thread.get_id();
    }
    ui.changed.notify_all();
}

void DesktopUiThread::WaitIdle() {
    UiThread& ui = U();
    std::unique_lock lock(ui.mutex);
    // A task must not wait here itself: busy stays true until it returns.
    ui.changed.wait(lock, [&] { return ui.tasks.empty() && !ui.busy; });
}

bool DesktopUiThread::IsCurrent() {
    UiThread& ui = U();
    std::lock_guard lock(ui.mutex);
    return ui.thread.joinable() && std::this_thread::get_id() == ui.id;
}

void DesktopUiThread::Stop() {
    UiThread& ui = U();
    std::thread ending;
    {
        std::lock_guard lock(ui.mutex);
        ui.stopping = true;
        ui.changed.notify_all();
        // Moved out so the join happens without the mutex, which Run needs to finish.
        ending = std::move(ui.thread);
    }
    if (ending.joinable()) ending.join();
    std::lock_guard lock(ui.mutex);
    ui.stopping = false;
    ui.id = {};
}

}  // namespace android
