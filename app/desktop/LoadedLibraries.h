// Keeps every shared library loaded so far in memory until the process ends. The GL and sound
// drivers that SDL loads on demand would otherwise be unloaded at exit, which frees nothing the
// system would not, and leaves what they allocated looking like leaks of unknown origin to a
// leak checker, hiding real ones.
#pragma once

namespace app::desktop {

void KeepLoadedLibraries();

}  // namespace app::desktop
