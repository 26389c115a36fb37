/*
 * Models the life of an alert dialog without drawing it: the builder class makes a builder, the
 * builder makes a dialog, and "show" enters the dialog's record in a process-wide list. Press and
 * Cancel look the record up by id, close it and post the matching listener to the UI thread.
 * Dialog objects and the list share the same Record, and g_mutex guards both the list and the
 * contents of the records. Dialog and builder calls must come from the UI thread, while the static
 * functions make no such check.
 */
#include "platform/android/DesktopAlertDialog.h"

#include <memory>
#include <mutex>

#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopUiThread.h"
#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"

namespace android {

namespace {

// Shared by the list and by each Dialog made for it, so a listener that receives a new wrapper
// still works on the same dialog.
struct Record {
    DesktopAlertDialog::Shown shown;
    std::map<int, std::shared_ptr<AndroidJavaObject>> clickListeners;
    std::shared_ptr<AndroidJavaObject> cancelListener;
};

std::mutex g_mutex;
// A dialog's id is its position plus one, so entries must not be removed singly or reordered.
std::vector<std::shared_ptr<Record>> g_dialogs;

// Emptying the list also restarts the numbering, since the next id is taken from the list's size.
[[maybe_unused]] const bool registered = engine::StaticReset::Register([] {
    std::lock_guard lock(g_mutex);
    g_dialogs.clear();
});

const std::string& StringArg(const JavaArgs& args, std::size_t i, const std::string& method) {
    if (i < args.size())
        if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    throw AndroidJavaException("java.lang.IllegalArgumentException: " + method + " needs a text as argument " +
                               std::to_string(i + 1));
}

// A missing argument, or one that is not an object, gives null, which is how a button without a
// listener is stored.
std::shared_ptr<AndroidJavaObject> ObjectArg(const JavaArgs& args, std::size_t i) {
    if (i < args.size())
        if (const auto* o = std::get_if<std::shared_ptr<AndroidJavaObject>>(&args[i])) return *o;
    return nullptr;
}

// Callers run this before they touch a record or take the lock, so a refused call changes nothing.
void RequireUiThread(const std::string& what) {
    if (!DesktopUiThread::IsCurrent())
        throw AndroidJavaException(
            "java.lang.RuntimeException: Can't create handler inside thread that has not called Looper.prepare() (" +
            what + ")");
}

// Buttons are listed in ascending order of their number, so a dialog with -1 "Yes" and -2 "No"
// ends in [-2 "No", -1 "Yes"].
std::string Describe(const DesktopAlertDialog::Shown& shown) {
    std::string buttons;
    for (const auto& [which, text] : shown.buttons)
        buttons += (buttons.empty() ? "" : ", ") + std::to_string(which) + " \"" + text + "\"";
    return "Alert dialog " + std::to_string(shown.id) + ": \"" + shown.title + "\" \"" + shown.message + "\" [" +
           buttons + "]";
}

class Dialog final : public JavaObjectImpl {
public:
    explicit Dialog(std::shared_ptr<Record> record) : m_record(std::move(record)) {}

    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        RequireUiThread("AlertDialog." + method);
        // The mutex is not recursive, so nothing in the branches below may call back into a dialog
        // or into ShownDialogs.
        std::lock_guard lock(g_mutex);
        Record& r = *m_record;
        if (method == "setTitle") r.shown.title = StringArg(args, 0, method);
        else if (method == "setMessage") r.shown.message = StringArg(args, 0, method);
        else if (method == "setButton") {
            const int* which = args.empty() ? nullptr : std::get_if<int>(&args[0]);
            if (!which)
                throw AndroidJavaException(
                    "java.lang.IllegalArgumentException: setButton needs the button as argument 1");
            // The right side of the assignment is evaluated first, so a missing text throws before
            // a button entry is made. Setting the same button again replaces both its text and its
            // listener.
            r.shown.buttons[*which] = StringArg(args, 1, method);
            r.clickListeners[*which] = ObjectArg(args, 2);
        } else if (method == "setCancelable") {
            const bool* cancelable = args.empty() ? nullptr : std::get_if<bool>(&args[0]);
            if (!cancelable)
                throw AndroidJavaException("java.lang.IllegalArgumentException: setCancelable needs a truth value");
            r.shown.cancelable = *cancelable;
        } else if (method == "setOnCancelListener") r.cancelListener = ObjectArg(args, 0);
        else if (method == "show") {
            // An id of 0 means never shown. Showing the dialog again keeps its id and list entry
            // and only reopens it.
            if (r.shown.id == 0) {
                r.shown.id = static_cast<int>(g_dialogs.size()) + 1;
                g_dialogs.push_back(m_record);
            }
            r.shown.open = true;
            // The text is built now, under the lock, so the log line has the contents as they were
            // at "show" even if the dialog changes before the main thread runs the task.
            engine::PostToMain([text = Describe(r.shown)] { engine::Log::Info(text); });
        } else {
            throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + method + " on the alert dialog");
        }
        return {};
    }

private:
    std::shared_ptr<Record> m_record;
};

class Builder final : public JavaObjectImpl {
public:
    JavaValue Call(const std::string& method, const JavaArgs&) override {
        RequireUiThread("AlertDialog.Builder." + method);
        if (method != "create")
            throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + method + " on the dialog builder");
        return std::make_shared<AndroidJavaObject>(std::make_shared<Dialog>(std::make_shared<Record>()));
    }
};

class BuilderClass final : public JavaClassImpl {
public:
    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
        if (method != "<init>") return JavaClassImpl::CallStatic(method, args);
        RequireUiThread("new AlertDialog.Builder");
        if (!ObjectArg(args, 0))
            throw AndroidJavaException("java.lang.NullPointerException: the dialog builder needs a context");
        return std::make_shared<AndroidJavaObject>(std::make_shared<Builder>());
    }
};

// The open dialog of that id, or null.
std::shared_ptr<Record> FindOpen(int id) {
    // The caller must hold g_mutex. Ids start at 1, so id 1 reads entry 0, and both 0 and an id
    // beyond the list give null.
    if (id < 1 || id > static_cast<int>(g_dialogs.size())) return nullptr;
    auto record = g_dialogs[static_cast<std::size_t>(id - 1)];
    if (!record->shown.open) return nullptr;
    return record;
}

}  // namespace

void DesktopAlertDialog::Install() {
    AndroidJavaClass::Register("android.app.AlertDialog$Builder", std::make_shared<BuilderClass>());
}

std::vector<DesktopAlertDialog::Shown> DesktopAlertDialog::ShownDialogs() {
    std::lock_guard lock(g_mutex);
    std::vector<Shown> shown;
    // Copies are returned, so the caller can read them without the lock, but they do not follow
    // later changes.
    for (const auto& record : g_dialogs) shown.push_back(record->shown);
    return shown;
}

bool DesktopAlertDialog::Press(int id, int which) {
    std::shared_ptr<AndroidJavaObject> listener, dialog;
    {
        std::lock_guard lock(g_mutex);
        auto record = FindOpen(id);
        if (!record || !record->shown.buttons.contains(which)) return false;
        // Closing under the same lock as the lookup lets only one of several Press or Cancel calls
        // succeed for each showing.
        record->shown.open = false;
        listener = record->clickListeners[which];
        dialog = std::make_shared<AndroidJavaObject>(std::make_shared<Dialog>(record));
    }
    // Posted after the lock is released, so the listener can call methods on the dialog, which
    // take g_mutex themselves. A button without a listener still closes the dialog and counts as
    // pressed.
    if (listener) DesktopUiThread::Post([listener, dialog, which] { listener->Call("onClick", dialog, which); });
    return true;
}

bool DesktopAlertDialog::Cancel(int id) {
    std::shared_ptr<AndroidJavaObject> listener, dialog;
    {
        std::lock_guard lock(g_mutex);
        auto record = FindOpen(id);
        // Only this path looks at cancelable; a dialog that is not cancelable can still be closed
        // with Press.
        if (!record || !record->shown.cancelable) return false;
        record->shown.open = false;
        listener = record->cancelListener;
        dialog = std::make_shared<AndroidJavaObject>(std::make_shared<Dialog>(record));
    }
    if (listener) DesktopUiThread::Post([listener, dialog] { listener->Call("onCancel", dialog); });
    return true;
}

}  // namespace android
