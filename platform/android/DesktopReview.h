// The desktop stand-in for the maker's Android in-app review class. Its static calls are "connect"
// (object name, method name), "disconnect", "request" and "launch"; it answers "request" with "i"
// (review info ready) or "n" and "launch" with "c" (flow completed) or "f", by engine message to the
// connected object, as the phone does one frame later. The device file's "review" key
// ({"info": "i"|"n", "flow": "c"|"f"}) picks the answers; each call is recorded in
// device/review.jsonl.
#pragma once

namespace android {

inline constexpr const char* kReviewClassName = "com.vurn.review.InAppReview";

class DesktopReview {
public:
    // Puts the class in place behind kReviewClassName.
    static void Register();
};

}  // namespace android
