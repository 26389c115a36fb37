/*
 * Replaces the store manager's two icon lists with flat coloured shapes keyed by catalogue ids.
 * Two small builders turn an id and a colour into a list entry, and the public function assigns
 * each list whole, so a second call overwrites the entries instead of adding to them.
 */
#include "game/Scenes/StoreIcons.h"

#include "modules/Store/cVurnStoreCatalog.h"
#include "modules/Store/cVurnStoreManager.h"

namespace {

using Varnel::Store::cCurrencyIcons;
using Varnel::Store::cIAPIcons;
using Varnel::Store::cStoreIconTexture;
using Varnel::Store::cVurnStoreCatalog;

constexpr engine::Color kGem{0.2f, 0.85f, 0.6f};
constexpr engine::Color kStar{1.0f, 0.82f, 0.1f};

cCurrencyIcons Currency(const char* id, engine::Color colour) {
    const cStoreIconTexture icon{colour, engine::ImageShape::Ellipse};
    cCurrencyIcons icons;
    icons.m_CurrencyName = id;
    // The three sizes share one icon, since a flat shape has no detail that would need a version
    // per size.
    icons.m_IconSmall = icons.m_IconMedium = icons.m_IconLarge = icon;
    return icons;
}

cIAPIcons Item(const char* id, engine::Color colour, engine::ImageShape shape) {
    cIAPIcons icons;
    icons.m_SoomlaID = id;
    // The shape is a parameter here because the packs are drawn round like the currencies, while
    // the advert removal is a rectangle.
    icons.m_Icon = cStoreIconTexture{colour, shape};
    return icons;
}

}  // namespace

void FillStoreIcons(Varnel::Store::cVurnStoreManager& manager) {
    manager.m_CurrencyIcons = {Currency(cVurnStoreCatalog::CURRENCY_GEMS, kGem),
                               Currency(cVurnStoreCatalog::CURRENCY_STARS, kStar)};
    // Bigger packs in deeper greens, so the four read apart at a glance.
    manager.m_IAPIcons = {
        Item(cVurnStoreCatalog::CURRENCY_PACK_SMALL_ITEM_ID, {0.55f, 0.95f, 0.75f}, engine::ImageShape::Ellipse),
        Item(cVurnStoreCatalog::CURRENCY_PACK_MEDIUM_ITEM_ID, {0.35f, 0.85f, 0.6f}, engine::ImageShape::Ellipse),
        Item(cVurnStoreCatalog::CURRENCY_PACK_LARGE_ITEM_ID, {0.15f, 0.7f, 0.45f}, engine::ImageShape::Ellipse),
        Item(cVurnStoreCatalog::CURRENCY_PACK_HUGE_ITEM_ID, {0.05f, 0.5f, 0.3f}, engine::ImageShape::Ellipse),
        Item(cVurnStoreCatalog::KVR_NOADS_ITEM_ID, {0.85f, 0.2f, 0.2f}, engine::ImageShape::Rectangle),
    };
}
