// The advert library's file and its functions as the bridge binds them: the file is opened once,
// by absolute path, on the first lookup; each function is looked up once, on its first call, and
// its address (or the failure to find it) is kept, so a missing file or function is reported by
// every call that needs it without being looked for again.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

class AdFrameworkLibrary {
public:
    // The address of the function in slot `slot` named `name`; throws engine::NativeLibraryError
    // naming the file or the function when it cannot be had.
    static void* Function(std::size_t slot, const char* name);

    static void SetFolder(const std::filesystem::path& folder);
    static int LookupCount();
    // Forgets the file, every function and the folder.
    static void Reset();
};
