#include "modules/AdFramework/AdvertGameFlow.h"

namespace {
// Set at static initialisation and never reset: the answers read the registry, which resets itself.
AdvertGameFlow::Source& Installed() {
    static AdvertGameFlow::Source source;
    return source;
}
}  // namespace

bool AdvertGameFlow::SetSource(Source source) {
    Installed() = std::move(source);
    return true;
}

bool AdvertGameFlow::ShouldShowAdverts() {
    return Installed().shouldShowAdverts && Installed().shouldShowAdverts();
}

void AdvertGameFlow::BlockInputForAdvert() {
    if (Installed().blockInputForAdvert) Installed().blockInputForAdvert();
}
