// The desktop stand-in for Android's alert dialogs. The class "android.app.AlertDialog$Builder" is
// made with "<init>"(context) and its "create" gives a dialog answering "setTitle", "setMessage",
// "setButton"(which, text, click listener), "setCancelable", "setOnCancelListener" and "show".
// As on Android, dialogs are built only on the UI thread (DesktopUiThread). A shown dialog is
// recorded and logged; nothing draws it headless, and a test (or the desktop player) answers it
// with Press or Cancel, which call the dialog's listeners on the UI thread.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace android {

class DesktopAlertDialog {
public:
    static constexpr int BUTTON_POSITIVE = -1;
    static constexpr int BUTTON_NEGATIVE = -2;
    static constexpr int BUTTON_NEUTRAL = -3;

    struct Shown {
        int id = 0;
        std::string title;
        std::string message;
        std::map<int, std::string> buttons;  // by `which`
        bool cancelable = true;
        bool open = true;
    };

    // Registers the builder class.
    static void Install();

    // Every dialog shown so far, in showing order.
    static std::vector<Shown> ShownDialogs();
    // Presses a button of an open dialog: it closes and the button's listener hears
    // onClick(dialog, which) on the UI thread. False when there is no such open dialog or button.
    static bool Press(int id, int which);
    // The back key on an open dialog: a cancelable one closes and its cancel listener hears
    // onCancel(dialog) on the UI thread. False when the dialog is not open or not cancelable.
    static bool Cancel(int id);
};

}  // namespace android
