#include "modules/Helpers/RunProgress.h"

namespace {
// Set at static initialisation and never reset: it reads the registry, which resets itself.
RunProgress::DistanceSource& Source() {
    static RunProgress::DistanceSource source;
    return source;
}
}  // namespace

bool RunProgress::SetTotalDistanceSource(DistanceSource source) {
    Source() = std::move(source);
    return true;
}

std::int32_t RunProgress::TotalDistance() { return Source() ? Source()() : 0; }
