// Stand-in: the one way gameplay and screens move stars, answering collect, bank and how many stars
// the meter still lacks through the star dealer; the star meter gets no feedback.
#pragma once

#include <cstdint>

class cStarOperations {
public:
    // Stars picked up in the run, held until they are banked.
    static void CollectStarInGame(std::int32_t count);
    // Banks the stars collected in the run.
    static void BankStarsCollectedInGame();
    // Stars still missing to fill the meter and enter the locker game.
    static std::int32_t GetStarsRequiredToEnterLockerScreen();
};
