// The store manager's icons as the scene sets them: placeholder art for the two currencies, the gem
// packs and the advert removal.
#pragma once

namespace Varnel::Store {
class cVurnStoreManager;
}

void FillStoreIcons(Varnel::Store::cVurnStoreManager& manager);
