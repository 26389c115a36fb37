// How the app store sells a product: used up when bought (gem packs) or owned for good (characters,
// stadiums, the advert removal).
#pragma once

namespace purchasing {

enum class ProductType { Consumable = 0, NonConsumable = 1 };

}  // namespace purchasing
