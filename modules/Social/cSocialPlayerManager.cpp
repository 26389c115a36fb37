#include "modules/Social/cSocialPlayerManager.h"

namespace Varnel::VNSocial {

// There is no cloud score sync to ask.
void cSocialPlayerManager::RequestDatabaseUpload() {}

}  // namespace Varnel::VNSocial
