#include "app/desktop/LoadedLibraries.h"

#include <dlfcn.h>
#include <link.h>

namespace app::desktop {

void KeepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // NOLOAD loads nothing new; NODELETE keeps what is there until the process ends.
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace app::desktop
