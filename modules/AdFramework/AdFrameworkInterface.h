// The bridge to the maker's native advert library: binds the game's advert manager to it, starts
// it once the consent hub has signalled, drains its message queue at most once per frame when it
// asks, kills it at quit, and passes every other call straight through to its C functions (one per
// row of AdFrameworkFunctions.h). The library file is opened by absolute path beside the executable
// on the first call that needs it, and each function is looked up on its own first call; a missing
// file or function fails every operation that needs it with an engine::NativeLibraryError naming it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/Privacy/IConsentListener.h"
#include "modules/AdFramework/AdFrameworkFunctions.h"
#include "platform/engine/Component.h"

class AdFrameworkInterface : public engine::Component, public Kelvane::Privacy::IConsentListener {
public:
    // A nullable UTF-8 text: null passes a null pointer, and a null result reads as null.
    using Text = std::optional<std::string>;

    static constexpr const char* FRAMEWORK_DLL = "libadframework.so";
    static constexpr const char* InitialiserKey = "adframework.init";
    // The message by which the library asks for a drain.
    static constexpr const char* DrainMessage = "DrainMessageQueue";

    // The method names under which the library delivers its messages to the callback object.
    struct CallbackMethodNames {
        Text RewardQueued;
        Text RewardGiven;
        Text RewardOfferWallGiven;
        Text AdvertPurchase;
        Text AdvertHasAudio;
        Text BannerAdShowing;
        Text BannerClickedFunction;
        Text HaveAdInfoFunction;
        void ReplaceNull(const std::string& replacement);
    };

    // Binds the bridge to the manager's object and its method names (nulls become empty) and adds
    // the bridge component there, which at once calls preInit and registers for consent. Throws
    // std::logic_error "Already attached to a manager" when bound already, changing nothing.
    static AdFrameworkInterface& Attach(engine::Component& manager, CallbackMethodNames names);

#define RB_ADFRAMEWORK_DECLARE(Result, Operation, CName, Params, Args) static Result Operation Params;
    RB_ADFRAMEWORK_FUNCTIONS(RB_ADFRAMEWORK_DECLARE)
#undef RB_ADFRAMEWORK_DECLARE

    // init, setRewardCallbacks, setListenToReachability(1); a drain is then due.
    void Initialise();

    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void OnATTrackingAuthorizationChange() override {}
    void OnCMPNotIntegrated() override { OnConsentSignal(); }
    void OnCMPLoaded() override { OnConsentSignal(); }

    static const Text& CallbackObjectName() { return _callbackObjectName; }
    static const CallbackMethodNames& MethodNames() { return _callbackMethodNames; }
    bool InitialiseCalled() const { return m_InitialiseCalled; }

    // Where the library file is looked for; the executable's folder unless set (tests). Setting it
    // forgets the opened library and every function found in it.
    static void SetLibraryFolder(const std::filesystem::path& folder);
    // How many times a function was looked up in the library since the last reset.
    static int LookupCount();

    static void ResetStatics();

private:
    void OnConsentSignal();

    static inline Text _callbackObjectName;
    static inline CallbackMethodNames _callbackMethodNames;
    bool m_InitialiseCalled = false;
    bool m_MessageQueueNeedsDraining = false;
};
