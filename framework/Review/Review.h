// The in-app review flow: the maker's Android review class fetches review info and shows the
// platform's review sheet, answering by message to the review monitor. The display state says how
// close the game is to asking: info is fetched once it is near, and the sheet launches once it is
// due and info is held.
#pragma once

#include <memory>
#include <string>

#include "platform/android/AndroidJava.h"
#include "platform/engine/Event.h"

namespace Kelvane::Base::InAppReview {

class Review {
public:
    enum class State { Off = 0, Near = 1, Due = 2 };

    // The review sheet may be on screen now.
    static inline engine::Event<> OnPossiblyStarted;
    // The flow ended; true when it definitely failed.
    static inline engine::Event<bool> OnPossiblyComplete;

    static State DisplayState() { return _displayState; }
    // Entering a different state fetches info when leaving Off and launches when due.
    static void SetDisplayState(State state);

    // Opens the Android class and has it answer `method` on the object named `objectName`.
    static void Connect(const std::string& objectName, const std::string& method);
    // Tells the class to forget the object and drops the handle.
    static void Disconnect();
    // A reply of the class: "i" (info ready), "n" (no info), "c" (flow completed), "f" (failed).
    static void OnReply(const std::string& text);

    static bool HasReviewInfo() { return _haveReviewInfo; }
    static bool IsRequestingInfo() { return _requestingInfo; }
    static bool IsConnected() { return HelperClass != nullptr; }

    // Back to the state of a fresh process (tests).
    static void ResetStatics();

private:
    static void IfRequiredRequestInfo();
    static void LaunchIfDue();
    // Calls the class; an error on the Java side is logged and the game goes on.
    static bool CallHelper(const char* method);

    static inline State _displayState = State::Off;
    static inline std::shared_ptr<android::AndroidJavaClass> HelperClass;
    static inline bool _requestingInfo = false;
    static inline bool _haveReviewInfo = false;
};

}  // namespace Kelvane::Base::InAppReview
