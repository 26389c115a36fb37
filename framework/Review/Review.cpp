/*
 * Runs the review flow on static state. Leaving Off asks the Java class for review info, the
 * answer returns through OnReply, and the launch happens once the state is Due and info is held,
 * whichever comes last. Connect has to run first, because without a handle CallHelper reports
 * false and nothing is requested.
 */
#include "framework/Review/Review.h"

#include "platform/android/DesktopReview.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::Base::InAppReview {
namespace {

[[maybe_unused]] const bool g_reset = engine::StaticReset::Register([] { Review::ResetStatics(); });

}  // namespace

void Review::ResetStatics() {
    _displayState = State::Off;
    HelperClass.reset();
    _requestingInfo = false;
    _haveReviewInfo = false;
    OnPossiblyStarted.Clear();
    OnPossiblyComplete.Clear();
}

bool Review::CallHelper(const char* method) {
    if (!HelperClass) return false;
    try {
        HelperClass->CallStatic(method);
        return true;
    } catch (const android::AndroidJavaException& e) {
        engine::Log::Exception(e);
        return false;
    }
}

void Review::Connect(const std::string& objectName, const std::string& method) {
    try {
        HelperClass = std::make_shared<android::AndroidJavaClass>(android::kReviewClassName);
        HelperClass->CallStatic("connect", objectName, method);
    } catch (const android::AndroidJavaException& e) {
        engine::Log::Exception(e);
        HelperClass.reset();
    }
}

void Review::Disconnect() {
    CallHelper("disconnect");
    HelperClass.reset();
}

void Review::SetDisplayState(State state) {
    if (state == _displayState) return;
    const State previous = _displayState;
    _displayState = state;
    if (previous == State::Off) IfRequiredRequestInfo();
    // Covers info that arrived early: in Near the "i" reply finds nothing due, so the later move
    // to Due launches from here.
    LaunchIfDue();
}

void Review::IfRequiredRequestInfo() {
    if (_haveReviewInfo || _requestingInfo || _displayState == State::Off) return;
    // The flag is set only when the call went through, so a failed call does not block a later
    // request.
    if (CallHelper("request")) _requestingInfo = true;
}

void Review::LaunchIfDue() {
    if (!_haveReviewInfo || _displayState != State::Due) return;
    OnPossiblyStarted.Raise();
    CallHelper("launch");
    // Review info serves one launch only.
    _haveReviewInfo = false;
}

void Review::OnReply(const std::string& text) {
    if (text == "i") {
        // Cleared before the launch check, so a later request is not held back by this finished
        // one.
        _requestingInfo = false;
        _haveReviewInfo = true;
        LaunchIfDue();
    } else if (text == "n") {
        _requestingInfo = false;
        IfRequiredRequestInfo();
    } else if (text == "c" || text == "f") {
        // Off is set before the event, so a handler that moves to Near again counts as leaving Off
        // and fetches new info.
        _displayState = State::Off;
        OnPossiblyComplete.Raise(text == "f");
    } else {
        engine::Log::Warning("Review: unknown reply \"" + text + "\"");
    }
}

}  // namespace Kelvane::Base::InAppReview
