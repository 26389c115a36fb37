// What the advert manager asks of the game, which the game owns: whether adverts may be shown now
// (enough completed runs, no advert removal, no interstitial block time) and the input blocker that
// keeps touches off while an advert is on screen. The game installs its answers once, from a static
// initialiser; without them each question answers no and the blocker call does nothing.
#pragma once

#include <functional>

class AdvertGameFlow {
public:
    struct Source {
        std::function<bool()> shouldShowAdverts;
        // Turns the input blocker of adverts on; the input manager turns it off once no advert shows.
        std::function<void()> blockInputForAdvert;
    };
    // Returns true so that it can initialise a static.
    static bool SetSource(Source source);

    static bool ShouldShowAdverts();
    static void BlockInputForAdvert();
};
