// A native library loaded by absolute path (never through the loader's search path), with its
// functions found by name. Opening hands the library the engine's C table (NativeApi.h) when it
// asks for it. Failures are exceptions that name the file or the function.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/engine/NativeApi.h"

namespace engine {

class NativeLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NativeLibrary {
public:
    // Loads the file at `path`, which must be absolute; throws NativeLibraryError naming it when it
    // is relative, missing or not a loadable library.
    explicit NativeLibrary(const std::filesystem::path& path);
    ~NativeLibrary();
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;

    // The address of the exported function; throws NativeLibraryError naming it and the file when
    // the library has none.
    void* Find(const std::string& symbol) const;
    const std::filesystem::path& path() const { return m_path; }

    // `fileName` in the folder of the running executable.
    static std::filesystem::path BesideExecutable(const std::string& fileName);
    // The table handed to every library opened.
    static const EngineNativeApi& Api();

private:
    std::filesystem::path m_path;
    void* m_handle = nullptr;
};

}  // namespace engine
