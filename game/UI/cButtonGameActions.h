// The game's half of the buttons' action table: the ids whose actions enter game states, move the
// run, spend gems or reach the game's managers and screens. The button runs the shared steps around
// it (sound, input reset, purchase guard, haptics) and asks here first; an id not listed here acts
// in the button itself.
#pragma once

class cButton;

class cButtonGameActions {
public:
    // Performs the button's action when its id is one of the game's; false for any other id.
    static bool Perform(cButton& button);
};
