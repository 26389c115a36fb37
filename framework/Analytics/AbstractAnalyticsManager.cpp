#include "framework/Analytics/AbstractAnalyticsManager.h"

namespace Kelvane::Analytics {

AbstractAnalyticsManager::AbstractAnalyticsManager() {
    if (!s_instance) s_instance = this;
}

AbstractAnalyticsManager::~AbstractAnalyticsManager() {
    if (s_instance == this) s_instance = nullptr;
}

}  // namespace Kelvane::Analytics
