/*
 * Carries calls from the game to the native advert library and runs the bridge's life cycle. Each
 * static operation converts its arguments to C types, gets the function's address from
 * AdFrameworkLibrary by slot and name, and converts the result back. Attach binds the callback
 * object and registers for consent; the first consent signal runs Initialise; Update then drains
 * the queue whenever a flag asks for it. The callback object's name and the method names are
 * static, while the initialised and drain flags belong to the component.
 */
#include "modules/AdFramework/AdFrameworkInterface.h"

#include <stdexcept>

#include "framework/Privacy/PrivacyHelper.h"
#include "framework/Runtime/KelvaneMain.h"
#include "framework/Runtime/KelvaneManager.h"
#include "modules/AdFramework/AdFrameworkLibrary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/StaticReset.h"

namespace {

using Text = AdFrameworkInterface::Text;

const bool g_reset = engine::StaticReset::Register([] { AdFrameworkInterface::ResetStatics(); });

// The C boundary's types: bool is a 32-bit integer, a text a NUL-terminated UTF-8 string.
template <class T>
struct CType {
    using type = T;
};
template <>
struct CType<bool> {
    using type = std::int32_t;
};
template <>
struct CType<Text> {
    using type = const char*;
};

// A text is passed as a pointer into the caller's string, without a copy, so it is valid only as
// long as that argument lives; null stays distinct from an empty string.
template <class T>
typename CType<std::remove_cvref_t<T>>::type ToC(const T& value) {
    if constexpr (std::is_same_v<std::remove_cvref_t<T>, bool>) return value ? 1 : 0;
    else if constexpr (std::is_same_v<std::remove_cvref_t<T>, Text>) return value ? value->c_str() : nullptr;
    else return value;
}

template <class R, class C>
R FromC(C value) {
    if constexpr (std::is_same_v<R, bool>) return value != 0;
    // The library owns the text: it is copied and never freed.
    else if constexpr (std::is_same_v<R, Text>) return value ? Text(value) : std::nullopt;
    else return value;
}

// Calls the C function of one table row with the operation's own signature.
template <auto Operation>
struct Caller;
// Splits the operation's function type into R and A, so the C signature follows from the table row
// and is not written a second time.
template <class R, class... A, R (*Operation)(A...)>
struct Caller<Operation> {
    std::size_t slot;
    const char* name;
    R operator()(A... args) const {
        using CResult = typename CType<R>::type;
        using Function = CResult (*)(typename CType<std::remove_cvref_t<A>>::type...);
        // For ShowBanner, Function is `std::int32_t (*)(const char*)`. Throws before anything is
        // called when the file or the function cannot be found.
        const auto function = reinterpret_cast<Function>(AdFrameworkLibrary::Function(slot, name));
        // A void result cannot be handed to FromC, hence the separate branch.
        if constexpr (std::is_void_v<R>) function(ToC(args)...);
        else return FromC<R>(function(ToC(args)...));
    }
};

// Numbers the rows from 0 in table order; these values index the slot array in AdFrameworkLibrary.
enum Slot : std::size_t {
#define RB_ADFRAMEWORK_SLOT(Result, Operation, CName, Params, Args) Slot##Operation,
    RB_ADFRAMEWORK_FUNCTIONS(RB_ADFRAMEWORK_SLOT)
#undef RB_ADFRAMEWORK_SLOT
};

}  // namespace

// The result type stands before the class qualifier, where the class's own Text is not yet in
// scope; the alias at the top of the namespace makes it resolve.
#define RB_ADFRAMEWORK_DEFINE(Result, Operation, CName, Params, Args)                                  \
    Result AdFrameworkInterface::Operation Params {                                                    \
        return Caller<&AdFrameworkInterface::Operation>{Slot##Operation, "_AdFramework_" #CName} Args; \
    }
RB_ADFRAMEWORK_FUNCTIONS(RB_ADFRAMEWORK_DEFINE)
#undef RB_ADFRAMEWORK_DEFINE

void AdFrameworkInterface::CallbackMethodNames::ReplaceNull(const std::string& replacement) {
    // Only null names are replaced; a name that is already set, even to an empty string, is kept.
    for (Text* name : {&RewardQueued, &RewardGiven, &RewardOfferWallGiven, &AdvertPurchase, &AdvertHasAudio,
                       &BannerAdShowing, &BannerClickedFunction, &HaveAdInfoFunction})
        if (!*name) *name = replacement;
}

AdFrameworkInterface& AdFrameworkInterface::Attach(engine::Component& manager, CallbackMethodNames names) {
    // Checked before anything is written, so a second Attach leaves the first binding intact. The
    // binding is static and lasts until ResetStatics.
    if (_callbackObjectName) throw std::logic_error("Already attached to a manager");
    names.ReplaceNull("");
    _callbackObjectName = manager.gameObject().name();
    _callbackMethodNames = std::move(names);
    auto& bridge = manager.gameObject().AddComponent<AdFrameworkInterface>();
    // Only raises the flag; the drain itself runs in Update. Registered before PreInit, so a
    // request raised that early already has its handler.
    bridge.RegisterMessage(DrainMessage, [&bridge](const std::string&) { bridge.m_MessageQueueNeedsDraining = true; });
    PreInit(_callbackObjectName);
    Kelvane::Privacy::PrivacyHelper::RegisterListener(&bridge);
    return bridge;
}

void AdFrameworkInterface::OnConsentSignal() {
    // Either consent callback may come first, and both may come; the flag lets only the first
    // successful start through.
    if (!m_InitialiseCalled) Initialise();
}

void AdFrameworkInterface::Initialise() {
    const std::string uuid = Kelvane::Base::Runtime::KelvaneMain::GetUniqueIdentifier();
    const auto& settings = Kelvane::Base::Runtime::KelvaneManager::Settings();
    const auto found = settings.find(InitialiserKey);
    // A missing setting becomes an empty JSON object, so the library still receives valid JSON.
    const std::string json = found == settings.end() ? "{}" : found->second;
    Init(_callbackObjectName, json, uuid);
    const CallbackMethodNames& n = _callbackMethodNames;
    // All nine arguments are texts, so the compiler would not notice a swap; the order must match
    // the SetRewardCallbacks row.
    SetRewardCallbacks(_callbackObjectName, n.RewardQueued, n.RewardGiven, n.RewardOfferWallGiven, n.AdvertPurchase,
                       n.AdvertHasAudio, n.BannerAdShowing, n.BannerClickedFunction, n.HaveAdInfoFunction);
    SetListenToReachability(true);
    // Set after the library calls: if one of them throws, the flag stays false and a later consent
    // signal tries again.
    m_InitialiseCalled = true;
    // Makes the next Update drain once without waiting for the library's message.
    m_MessageQueueNeedsDraining = true;
}

void AdFrameworkInterface::Update() {
    if (!m_MessageQueueNeedsDraining) return;
    // Cleared first: a drain request that arrives during this drain asks for the next one.
    m_MessageQueueNeedsDraining = false;
    DrainMessageQueue();
}

void AdFrameworkInterface::OnApplicationQuit() { Kill(); }

void AdFrameworkInterface::OnDestroy() {
    // The hub keeps plain pointers: a bridge that is gone must not hear a later signal.
    Kelvane::Privacy::PrivacyHelper::UnregisterListener(this);
}

void AdFrameworkInterface::SetLibraryFolder(const std::filesystem::path& folder) { AdFrameworkLibrary::SetFolder(folder); }

int AdFrameworkInterface::LookupCount() { return AdFrameworkLibrary::LookupCount(); }

void AdFrameworkInterface::ResetStatics() {
    // Emptying the name is what allows Attach to bind again.
    _callbackObjectName.reset();
    _callbackMethodNames = {};
    AdFrameworkLibrary::Reset();
}
