/*
 * Opens the advert library on demand and caches one address per table slot. Function answers from
 * the slot when it can; otherwise it gets the library through Library, which opens it if needed,
 * and looks the name up. Successes and failures are both remembered in one shared State, so the
 * outcome of a first attempt holds until Reset or SetFolder replaces that state.
 */
#include "modules/AdFramework/AdFrameworkLibrary.h"

#include <array>
#include <memory>
#include <optional>

#include "modules/AdFramework/AdFrameworkFunctions.h"
#include "modules/AdFramework/AdFrameworkInterface.h"
#include "platform/engine/NativeLibrary.h"
#include "platform/engine/StaticReset.h"

namespace {

#define RB_ADFRAMEWORK_COUNT(Result, Operation, CName, Params, Args) +1
// Each row expands to +1, giving 0 +1 +1 and so on, a constant that can size the slot array.
constexpr std::size_t kFunctionCount = 0 RB_ADFRAMEWORK_FUNCTIONS(RB_ADFRAMEWORK_COUNT);
#undef RB_ADFRAMEWORK_COUNT
static_assert(kFunctionCount == 64, "the library has 64 C functions");

// Both members empty means not looked up yet; after a lookup exactly one of them is set.
struct Slot {
    void* address = nullptr;
    std::optional<std::string> failure;
};

struct State {
    std::optional<std::filesystem::path> folder;
    std::unique_ptr<engine::NativeLibrary> library;
    std::optional<std::string> openFailure;
    std::array<Slot, kFunctionCount> slots;
    int lookups = 0;
};

// A function-local static is built on first use, so it is ready even for a call made while other
// files' statics are still being initialised.
State& Current() {
    static State state;
    return state;
}

const bool g_reset = engine::StaticReset::Register([] { AdFrameworkLibrary::Reset(); });

engine::NativeLibrary& Library(State& state) {
    // Repeats the first open failure with the same text and does not touch the file again.
    if (state.openFailure) throw engine::NativeLibraryError(*state.openFailure);
    if (!state.library) {
        try {
            const auto path = state.folder ? *state.folder / AdFrameworkInterface::FRAMEWORK_DLL
                                           : engine::NativeLibrary::BesideExecutable(AdFrameworkInterface::FRAMEWORK_DLL);
            state.library = std::make_unique<engine::NativeLibrary>(path);
        } catch (const engine::NativeLibraryError& e) {
            state.openFailure = e.what();
            throw;
        }
    }
    return *state.library;
}

}  // namespace

void* AdFrameworkLibrary::Function(std::size_t slot, const char* name) {
    State& state = Current();
    // at() throws std::out_of_range for a slot of 64 or more.
    Slot& entry = state.slots.at(slot);
    if (entry.address) return entry.address;
    if (entry.failure) throw engine::NativeLibraryError(*entry.failure);
    // A failure to open leaves the slot empty and is not counted as a lookup; it is kept once in
    // openFailure for all functions.
    engine::NativeLibrary& library = Library(state);
    // Counted before Find, so a name that is not found counts too, but only once.
    ++state.lookups;
    try {
        entry.address = library.Find(name);
    } catch (const engine::NativeLibraryError& e) {
        entry.failure = e.what();
        throw;
    }
    return entry.address;
}

void AdFrameworkLibrary::SetFolder(const std::filesystem::path& folder) {
    // Comes first because Reset also clears the folder.
    Reset();
    // Made absolute now, so a later change of working directory does not move it.
    Current().folder = std::filesystem::absolute(folder);
}

int AdFrameworkLibrary::LookupCount() { return Current().lookups; }

// Replaces the whole state at once, so no slot keeps an address from a library that has been let
// go.
void AdFrameworkLibrary::Reset() { Current() = State{}; }
