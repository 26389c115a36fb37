// What the rate-me page's two buttons do: hand the player's answer to the registered rate-me
// manager. It holds no state, so the buttons reach it without an instance.
#pragma once

class cRateMeButtonResponder {
public:
    // The player agrees: the manager records it and opens the store page.
    static void DoRateMe();
    // The player declines: the status becomes DENIED.
    static void DontRateMe();
};
