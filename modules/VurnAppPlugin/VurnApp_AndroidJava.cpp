/*
 * Alerts travel from a shared queue to Android's user-interface thread and come back as engine
 * messages. ShowNativeAlert puts a record at the back and posts a Runnable; each run takes the
 * record at the front, so posts and records pair up by count and not by identity. A dialog's
 * listeners carry their finished reply text from the moment they are built, so a press never goes
 * back to the queue. The lock guards the queue alone and is released before a Java call is made.
 */
#include "modules/VurnAppPlugin/VurnApp_AndroidJava.h"

#include "framework/Runtime/PlatformUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"

namespace Varnel {

using android::AndroidJavaClass;
using android::AndroidJavaObject;
using android::JavaArgs;
using android::JavaValue;

namespace {

[[maybe_unused]] const bool registered = engine::StaticReset::Register([] { VurnApp_AndroidJava::ResetStatics(); });

constexpr int BUTTON_POSITIVE = -1;
constexpr int BUTTON_NEGATIVE = -2;

template <typename Callback>
std::shared_ptr<AndroidJavaObject> Bridge(int code, std::uint64_t sequence) {
    return std::make_shared<AndroidJavaObject>(std::make_shared<Callback>(code, sequence));
}

}  // namespace

// "java.lang.Runnable" for "runOnUiThread".
class VurnApp_AndroidJava::Runnable final : public android::JavaObjectImpl {
public:
    explicit Runnable(std::shared_ptr<AndroidJavaObject> activity) : m_activity(std::move(activity)) {}
    JavaValue Call(const std::string& method, const JavaArgs&) override {
        if (method != "run")
            throw android::AndroidJavaException("java.lang.NoSuchMethodError: no method " + method +
                                                " on the runnable");
        showNativeAlertOnUiThread(m_activity);
        return {};
    }

private:
    // Kept because the run can come after ShowNativeAlert has returned, and the dialog builder
    // needs the activity as its context.
    std::shared_ptr<AndroidJavaObject> m_activity;
};

// A run posted before the reset finds the queue empty and returns without building a dialog.
void VurnApp_AndroidJava::ResetStatics() {
    std::lock_guard lock(m_NativeAlertQueueLock);
    m_NativeAlertQueue.clear();
}

std::string VurnApp_AndroidJava::CallbackData(int code, std::uint64_t sequence) {
    return std::to_string(code) + "|" + std::to_string(sequence);
}

void VurnApp_AndroidJava::ShowNativeAlert(const std::string& title, const std::string& message,
                                          const std::string& cancelButton,
                                          const std::optional<std::string>& otherButton, std::uint64_t sequence) {
    // Fetched before the record is queued, so a failure here leaves nothing to take back.
    const auto activity = Kelvane::Base::Runtime::PlatformUtils::PlayerActivity();
    {
        std::lock_guard lock(m_NativeAlertQueueLock);
        m_NativeAlertQueue.push_back({title, message, cancelButton, otherButton, sequence});
    }
    try {
        activity->Call("runOnUiThread", std::make_shared<AndroidJavaObject>(std::make_shared<Runnable>(activity)));
    } catch (...) {
        std::lock_guard lock(m_NativeAlertQueueLock);
        // The main thread alone appends, so the record at the back is the one just queued. The
        // lock was free during the call, hence the test for an empty queue.
        if (!m_NativeAlertQueue.empty()) m_NativeAlertQueue.pop_back();
        throw;
    }
}

void VurnApp_AndroidJava::showNativeAlertOnUiThread(const std::shared_ptr<AndroidJavaObject>& activity) {
    AlertRecord record;
    {
        std::lock_guard lock(m_NativeAlertQueueLock);
        if (m_NativeAlertQueue.empty()) return;
        record = std::move(m_NativeAlertQueue.front());
        m_NativeAlertQueue.pop_front();
    }
    auto builder = AndroidJavaClass("android.app.AlertDialog$Builder")
                       .CallStatic<std::shared_ptr<AndroidJavaObject>>("<init>", activity);
    auto dialog = builder->Call<std::shared_ptr<AndroidJavaObject>>("create");
    dialog->Call("setTitle", record.title);
    dialog->Call("setMessage", record.message);
    // With two buttons, cancel takes the negative slot and answers 0, the other takes the positive
    // slot and answers 1. A lone button takes the positive slot but still answers 0, so 0 means
    // the cancel text in both layouts.
    if (record.otherButton) {
        dialog->Call("setButton", BUTTON_NEGATIVE, record.cancelButton,
                     Bridge<NativeAlertClickCallback>(0, record.sequence));
        dialog->Call("setButton", BUTTON_POSITIVE, *record.otherButton,
                     Bridge<NativeAlertClickCallback>(1, record.sequence));
    } else {
        dialog->Call("setButton", BUTTON_POSITIVE, record.cancelButton,
                     Bridge<NativeAlertClickCallback>(0, record.sequence));
    }
    // The back key cannot close the dialog. Should it be cancelled another way, the listener
    // answers 0, like the cancel button.
    dialog->Call("setCancelable", false);
    dialog->Call("setOnCancelListener", Bridge<NativeAlertCancelCallback>(0, record.sequence));
    dialog->Call("show");
}

void VurnApp_AndroidJava::NativeAlertCallback::Answer() const {
    engine::SendMessage("VurnApp", "onNativeAlertCallback", data);
}

// Android's own button number, passed in the arguments, is not read: the code was fixed when the
// listener was built.
JavaValue VurnApp_AndroidJava::NativeAlertClickCallback::Call(const std::string& method, const JavaArgs&) {
    if (method != "onClick")
        throw android::AndroidJavaException("java.lang.NoSuchMethodError: no method " + method +
                                            " on the click listener");
    Answer();
    return {};
}

JavaValue VurnApp_AndroidJava::NativeAlertCancelCallback::Call(const std::string& method, const JavaArgs&) {
    if (method != "onCancel")
        throw android::AndroidJavaException("java.lang.NoSuchMethodError: no method " + method +
                                            " on the cancel listener");
    Answer();
    return {};
}

}  // namespace Varnel
