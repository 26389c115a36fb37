#include "modules/Store/cVurnStore.h"

#include "platform/engine/StaticReset.h"

namespace Varnel::Store {
namespace {

const bool g_reset = engine::StaticReset::Register([] {
    cVurnStore::OnStorePurchaseStarted.Clear();
    cVurnStore::OnStorePurchaseFailed.Clear();
    cVurnStore::OnStorePurchaseCompleted.Clear();
});

}  // namespace
}  // namespace Varnel::Store
