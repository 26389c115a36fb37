// Stand-in: the maker's Android consent class, as the consent hub calls it. It answers
// "requestConsentInfoUpdate" by engine message to the scene object "PrivacyHelper" and keeps the IAB
// strings in the preferences, as a phone does; the device file's "consent" key says what the
// player answers. Every call is recorded in device/consent.jsonl.
#pragma once

namespace android {

class DesktopPrivacyCMP {
public:
    // The Java class name the hub opens.
    static constexpr const char* kClassName = "com.vurn.privacy.PrivacyCMPHelper";
    // The scene object the answers are addressed to.
    static constexpr const char* kReceiver = "PrivacyHelper";

    static void Install();
};

}  // namespace android
