// The Android side of the native alerts. The main thread appends an alert's texts to a queue under
// the queue's lock and asks the running activity to build the dialog on Android's user-interface
// thread; there one record is taken under the same lock per request, and the dialog's buttons
// answer with the engine message "onNativeAlertCallback" to the object "VurnApp", carrying the
// button's code and the alert's sequence number as "code|sequence".
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "platform/android/AndroidJava.h"

namespace Varnel {

class VurnApp_AndroidJava {
public:
    // One alert: title, message, cancel button, other button (none for a one-button alert).
    struct AlertRecord {
        std::string title;
        std::string message;
        std::string cancelButton;
        std::optional<std::string> otherButton;
        std::uint64_t sequence = 0;
    };

    // Main thread. Throws android::AndroidJavaException when the activity cannot be asked; the
    // record is then taken back, so every queued record has exactly one build waiting for it.
    static void ShowNativeAlert(const std::string& title, const std::string& message, const std::string& cancelButton,
                                const std::optional<std::string>& otherButton, std::uint64_t sequence);

    // The text a button sends: its code, "|", the alert's sequence number.
    static std::string CallbackData(int code, std::uint64_t sequence);

    // A bridged listener that answers with its code.
    class NativeAlertCallback : public android::JavaObjectImpl {
    public:
        explicit NativeAlertCallback(std::string data) : data(std::move(data)) {}
        std::string data;

    protected:
        void Answer() const;
    };
    // "android.content.DialogInterface$OnClickListener": onClick(dialog, which).
    class NativeAlertClickCallback final : public NativeAlertCallback {
    public:
        NativeAlertClickCallback(int code, std::uint64_t sequence)
            : NativeAlertCallback(CallbackData(code, sequence)) {}
        android::JavaValue Call(const std::string& method, const android::JavaArgs& args) override;
    };
    // "android.content.DialogInterface$OnCancelListener": onCancel(dialog).
    class NativeAlertCancelCallback final : public NativeAlertCallback {
    public:
        NativeAlertCancelCallback(int code, std::uint64_t sequence)
            : NativeAlertCallback(CallbackData(code, sequence)) {}
        android::JavaValue Call(const std::string& method, const android::JavaArgs& args) override;
    };

    // Back to the state of a fresh process (tests).
    static void ResetStatics();

private:
    class Runnable;
    // Android's user-interface thread: takes one record and builds and shows its dialog.
    static void showNativeAlertOnUiThread(const std::shared_ptr<android::AndroidJavaObject>& activity);

    static inline std::mutex m_NativeAlertQueueLock;
    static inline std::deque<AlertRecord> m_NativeAlertQueue;
};

}  // namespace Varnel
