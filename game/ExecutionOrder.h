// The engine call order of every component class whose creation or start order the game relies on,
// in one table. Each layer states its own classes' orders beside them; the game's are here, and the
// relations between them are checked below. Lower runs first; classes not listed run at 0, in
// creation order.
#pragma once

#include <algorithm>
#include <array>

#include "framework/ExecutionOrder.h"
#include "modules/ExecutionOrder.h"

namespace ExecutionOrder {

// The tuning values exist before any ITweakable registers (the game manager does when it is created).
inline constexpr int TweakablesManager = -300;
// The stored quality level is in force before the pages measure their borders against the native
// resolution and before the stadium's content adapts to the level.
inline constexpr int QualityManager = -250;
// The stadium is built and the roster's unlocks are told (the store save is loaded by then) before
// the game manager's first title chooses its prompt from the unlocked count.
inline constexpr int StadiumManager = -130;
inline constexpr int CharacterManager = -120;
// The daily challenges read their set from the loaded save before the first title asks for them.
inline constexpr int DailyChallengeManager = -110;
// The game manager exists before the camera, the skin-colour table and the golf cart.
inline constexpr int GameManager = -100;
// The skin-colour table and the golf cart register with the game manager when they are created.
inline constexpr int SkinColours = -90;
inline constexpr int GolfCart = -80;

// The whole order, first to last.
inline constexpr std::array kGameOrder = {
    KelvaneManager,    VurnApp,     SaveDataManager, RemoteDataManager, GameAnalyticsHelper,
    RemoteAdFrameworkData, TweakablesManager, QualityManager, UIManager,   AudioManager,    VurnStore,
    StadiumManager,    CharacterManager,  DailyChallengeManager, GameManager, SkinColours,     GolfCart,          VurnStoreManager,
};
static_assert(std::ranges::adjacent_find(kGameOrder, std::ranges::greater_equal{}) == kGameOrder.end(),
              "the table lists the classes in the order they run, none sharing a slot");

static_assert(kGameOrder.back() < PrivacyHelper, "the consent hub starts after every listener has registered");
static_assert(KelvaneManager < VurnApp && KelvaneManager < RemoteDataManager,
              "the build settings are published before anything reads them");
static_assert(RemoteDataManager < GameAnalyticsHelper && RemoteDataManager < TweakablesManager,
              "the remote data sets load before the components that read them at their start");
static_assert(RemoteDataManager < RemoteAdFrameworkData, "the advert library's data set is registered before it is read");
static_assert(TweakablesManager < GameManager, "the tuning values exist before the game manager registers");
static_assert(QualityManager < UIManager && QualityManager < StadiumManager,
              "the quality level is applied before the pages and the stadium are laid out");
static_assert(UIManager < GameManager, "the pages exist before the game manager enters its first state");
static_assert(AudioManager < GameManager, "the sound settings are read before the title music starts");
static_assert(GameManager < SkinColours && GameManager < GolfCart,
              "the game manager exists before the classes that register with it");
static_assert(SaveDataManager < AudioManager && SaveDataManager < GameManager,
              "the saves are loaded before the sound settings are read and the first title chooses its prompt");
static_assert(SaveDataManager < StadiumManager && SaveDataManager < CharacterManager,
              "the store save is loaded before the stadium is built and the roster set up");
static_assert(StadiumManager < GameManager && CharacterManager < GameManager,
              "the first title's prompt counts the unlocked characters");
static_assert(SaveDataManager < DailyChallengeManager && DailyChallengeManager < GameManager,
              "the challenges are read from the save before the first title asks whether to show them");
static_assert(VurnStore < CharacterManager, "the catalogue is registered before the roster re-registers characters");
static_assert(CharacterManager < VurnStoreManager, "the roster is set up before the store's categories connect");

}  // namespace ExecutionOrder
