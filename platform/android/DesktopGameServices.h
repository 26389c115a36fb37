// The desktop stand-in for the platform's game-services bridge class. Its static fields (social
// name, explicit sign-in offer, first-time key, board lists, achievement ids) come from the package's
// "game-services.json". Every static call is recorded in device/gameservices.jsonl; sign-in,
// sign-out and scores are answered by engine message to "GameServicesManager", one frame later as
// on the phone. The device file's "gameservices" key, {"player": {"id": ID, "name": NAME}} or
// {"signIn": "fail"}, signs that player in silently at "initialise" or fails every sign-in; with
// neither, a sign-in fails, as on a device without an account.
#pragma once

namespace android {

inline constexpr const char* kGameServicesClassName = "com.vurn.gameservices.GameServicesBridge";

class DesktopGameServices {
public:
    // Puts the class in place behind kGameServicesClassName.
    static void Register();
};

}  // namespace android
