// Stand-in: the game's social-network component, holding only the account-conflict events and calls
// that the player save component uses, the login button and its login state, always logged out:
// there is no login, no friends and no sharing.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class cFacebookManager : public engine::Component {
public:
    static inline engine::Event<> OnFBConflictOccured;
    static inline engine::Event<> OnFBConflictContinue;

    void Awake() override;

    static bool IsLoggedIn() { return false; }

    // Accepts the newly logged-in account: stores its id, then raises OnFBConflictContinue.
    void PlayerConflict_Continue();
    // Stores the current account's user id as the last known one.
    void SetLastKnownFBUserID();
    // The login button: the player stays logged out without the SDK, which the log says.
    void CallFBLogin();
};
