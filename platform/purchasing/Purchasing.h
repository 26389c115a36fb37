// The purchasing package's entry points: start its services (awaited as a task that fails when the
// store cannot be reached at all), then initialise purchasing with a listener and the products. The
// answers come on the main thread some frames later through the listener.
#pragma once

#include <string>

#include "platform/engine/PlatformTask.h"
#include "platform/purchasing/ProductConfiguration.h"
#include "platform/purchasing/StoreListener.h"

namespace purchasing {

class Services {
public:
    static engine::PlatformTask<void> Initialize(const std::string& environment);
};

class Purchasing {
public:
    // The listener must outlive purchasing or call Shutdown before it goes.
    static void Initialize(StoreListener& listener, const ProductConfiguration& configuration);
    static void Shutdown(StoreListener& listener);
};

}  // namespace purchasing
